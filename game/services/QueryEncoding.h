#pragma once

#include <string>
#include <string_view>

namespace game
{

/// Percent-encodes a query value (RFC 3986 unreserved characters stay).
std::string EncodeQueryValue(std::string_view text);

} // namespace game
