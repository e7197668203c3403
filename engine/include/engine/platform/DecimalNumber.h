#pragma once

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace engine
{

namespace detail
{
/// ParseDecimalNumber through the C library's strtod, for a standard library without floating-point
/// from_chars; apart so that the desktop's tests hold it to from_chars.
inline std::optional<double> ParseDecimalNumberByStrtod(std::string_view text)
{
    // strtod takes more than from_chars does: leading space, a '+' and hexadecimal are refused first.
    const std::string_view digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
    const char first = digits.empty() ? '\0' : digits.front();
    const bool startsWell = (first >= '0' && first <= '9') || first == '.' || first == 'i' || first == 'I' ||
                            first == 'n' || first == 'N';
    if (!startsWell || digits.starts_with("0x") || digits.starts_with("0X"))
        return std::nullopt;
    const std::string terminated(text);
    char* stop = nullptr;
    errno = 0;
    const double value = std::strtod(terminated.c_str(), &stop);
    if (errno == ERANGE || stop != terminated.c_str() + terminated.size())
        return std::nullopt;
    return value;
}
} // namespace detail

/// The whole text read as a decimal number the way std::from_chars reads one (no leading space or '+',
/// no hexadecimal, "inf" and "nan" accepted), or nothing when it is not one or is out of range. The
/// browser build's standard library has no floating-point from_chars, so there the C library reads it.
inline std::optional<double> ParseDecimalNumber(std::string_view text)
{
#if defined(__cpp_lib_to_chars)
    double value = 0.0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || stop != text.data() + text.size())
        return std::nullopt;
    return value;
#else
    return detail::ParseDecimalNumberByStrtod(text);
#endif
}

} // namespace engine
