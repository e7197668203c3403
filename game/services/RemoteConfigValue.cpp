#include "game/services/RemoteConfigValue.h"

#include "engine/platform/DecimalNumber.h"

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
    if (error == std::errc() && stop == end && !m_Text.empty())
        return value;
    // JSON has one kind of number, so a whole number may well arrive as "10.0" or "1e3".
    const std::optional<double> number = AsDouble();
    constexpr double kBeyondInt64 = 9223372036854775808.0;
    if (!number || std::trunc(*number) != *number || *number < -kBeyondInt64 || *number >= kBeyondInt64)
        return std::nullopt;
    return static_cast<std::int64_t>(*number);
}

std::optional<double> RemoteConfigValue::AsDouble() const
{
    const std::optional<double> value = engine::ParseDecimalNumber(m_Text);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

} // namespace game
