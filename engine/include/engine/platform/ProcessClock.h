#pragma once

#include <optional>

namespace engine
{

/// Seconds since the operating system started this process (loading its libraries included), where the
/// system says; to 10 ms on Linux.
std::optional<double> SecondsSinceProcessStart();

} // namespace engine
