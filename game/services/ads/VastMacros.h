#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game
{

/// What the game knows when it calls an ad server's address, for the VAST macros in it.
struct VastMacroValues
{
    /// [CACHEBUSTING]: eight random digits, new for each address called.
    std::uint32_t cacheBuster = 0;
    /// [TIMESTAMP]: milliseconds since 1970 (UTC), written as ISO 8601.
    std::int64_t timestampMilliseconds = 0;
    /// [ERRORCODE]: the VAST error code, for an error address.
    std::optional<int> errorCode;
    /// [ADPLAYHEAD] and [CONTENTPLAYHEAD]: seconds into the advert. The advert is the only media the game
    /// plays, so the content's playhead is the advert's.
    std::optional<double> playheadSeconds;
    /// [ASSETURI]: the media file being shown.
    std::optional<std::string> assetUri;
};

/// The address with the macros the game knows replaced by their URL-encoded values. One it knows but has
/// no value for here gets -1 when the value is unknown so far ([ASSETURI] before a creative was chosen)
/// and -2 when it does not apply ([ERRORCODE] outside an error, a playhead outside playback), as VAST 4
/// asks. Macros it does not know stay as they are, for a later party of the chain to fill.
std::string ExpandVastMacros(std::string_view url, const VastMacroValues& values);

/// Values for a call made now: a fresh cache buster and the system clock's time.
VastMacroValues VastMacroValuesNow();

/// A VAST clock value "HH:MM:SS.mmm".
std::string VastClockText(double seconds);

} // namespace game
