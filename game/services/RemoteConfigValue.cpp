#include "game/services/RemoteConfigValue.h"

#include <charconv>
#include <cmath>

namespace game
{

std::optional<std::int64_t> RemoteConfigValue::AsInt64() const
{
    std::int64_t value = 0;
    const char* begin = m_Text.data();
    const char* end = begin + m_Text.size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end || m_Text.empty())
        return std::nullopt;
    return value;
}

std::optional<double> RemoteConfigValue::AsDouble() const
{
    double value = 0.0;
    const char* begin = m_Text.data();
    const char* end = begin + m_Text.size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end || m_Text.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace game
