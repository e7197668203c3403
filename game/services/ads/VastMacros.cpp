#include "game/services/ads/VastMacros.h"

#include "game/services/QueryEncoding.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>

namespace game
{
namespace
{
constexpr std::string_view kUnknown = "-1";
constexpr std::string_view kNotApplicable = "-2";

std::string TimestampText(std::int64_t milliseconds)
{
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d+00:00", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(milliseconds % 1000));
    return text;
}

// The value of a macro the game knows, or nullopt for one it does not.
std::optional<std::string> ValueOf(std::string_view name, const VastMacroValues& values)
{
    if (name == "CACHEBUSTING")
    {
        char digits[24];
        std::snprintf(digits, sizeof digits, "%08u", static_cast<unsigned>(values.cacheBuster % 100000000u));
        return digits;
    }
    if (name == "TIMESTAMP")
        return TimestampText(values.timestampMilliseconds);
    if (name == "ERRORCODE")
        return values.errorCode ? std::to_string(*values.errorCode) : std::string(kNotApplicable);
    if (name == "ADPLAYHEAD" || name == "CONTENTPLAYHEAD")
        return values.playheadSeconds ? VastClockText(*values.playheadSeconds) : std::string(kNotApplicable);
    if (name == "ASSETURI")
        return values.assetUri ? *values.assetUri : std::string(kUnknown);
    return std::nullopt;
}
} // namespace

std::string ExpandVastMacros(std::string_view url, const VastMacroValues& values)
{
    std::string expanded;
    std::size_t at = 0;
    while (at < url.size())
    {
        const std::size_t open = url.find('[', at);
        const std::size_t close = open == std::string_view::npos ? open : url.find(']', open);
        if (close == std::string_view::npos)
            break;
        expanded.append(url.substr(at, open - at));
        const std::optional<std::string> value = ValueOf(url.substr(open + 1, close - open - 1), values);
        expanded += value ? EncodeQueryValue(*value) : std::string(url.substr(open, close - open + 1));
        at = close + 1;
    }
    expanded.append(url.substr(std::min(at, url.size())));
    return expanded;
}

VastMacroValues VastMacroValuesNow()
{
    // Not the engine's seeded generator: a cache buster that repeats across devices defeats its purpose.
    static thread_local std::mt19937 random(std::random_device{}());
    VastMacroValues values;
    values.cacheBuster = static_cast<std::uint32_t>(random());
    values.timestampMilliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count();
    return values;
}

std::string VastClockText(double seconds)
{
    const auto milliseconds = static_cast<long long>(std::llround(std::max(seconds, 0.0) * 1000.0));
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%03lld", milliseconds / 3600000,
                  milliseconds / 60000 % 60, milliseconds / 1000 % 60, milliseconds % 1000);
    return text;
}

} // namespace game
