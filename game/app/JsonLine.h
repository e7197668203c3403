#pragma once

#include <nlohmann/json.hpp>

#include <ostream>

namespace game
{

/// Writes one run event as one line of JSON, the format of headless runs and of the window's --events.
/// Texts that are not UTF-8 (a file name in a log line, say) are written with replacement characters
/// rather than ending the run.
void PrintJsonLine(std::ostream& out, const nlohmann::json& event);

} // namespace game
