#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace game
{

/// A value served by the remote configuration client, kept as the text it arrived as. Each conversion
/// fails (nullopt) when the text is not a number of that kind.
class RemoteConfigValue
{
public:
    explicit RemoteConfigValue(std::string text) : m_Text(std::move(text)) {}

    const std::string& Text() const { return m_Text; }
    /// The whole text as a 64-bit integer: an integer in decimal, or a number without a fractional part.
    std::optional<std::int64_t> AsInt64() const;
    /// The whole text as a finite decimal number.
    std::optional<double> AsDouble() const;

private:
    std::string m_Text;
};

} // namespace game
