#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

/// A tracking address of a linear creative and the playback event that fires it ("start",
/// "firstQuartile", "midpoint", "thirdQuartile", "complete", "skip", "closeLinear", ...).
struct VastTrackingEvent
{
    std::string event;
    std::string url;

    friend bool operator==(const VastTrackingEvent&, const VastTrackingEvent&) = default;
};

/// One file a linear creative can be shown from.
struct VastMediaFile
{
    std::string url;
    /// The MIME type, such as "image/png" or "video/mp4".
    std::string type;
    int width = 0;
    int height = 0;
};

/// When a linear creative may be skipped: a time into it, or a share of its duration.
struct VastSkipOffset
{
    double seconds = 0.0;
    /// Set for an offset given as "n%": the share of the duration, 0 to 1.
    std::optional<double> fraction;

    /// Seconds into a creative of the given duration.
    double SecondsInto(double durationSeconds) const
    {
        return fraction ? *fraction * durationSeconds : seconds;
    }
};

/// The linear creative of an ad: what is shown full screen. Wrappers carry only its tracking events.
struct VastLinear
{
    double durationSeconds = 0.0;
    std::optional<VastSkipOffset> skipOffset;
    std::vector<VastMediaFile> mediaFiles;
    std::vector<VastTrackingEvent> trackingEvents;
};

/// One <Ad> of a document: an inline ad with its creative, or a wrapper that points at another document
/// and adds its own impressions and tracking.
struct VastAd
{
    enum class Kind
    {
        InLine,
        Wrapper,
    };

    Kind kind = Kind::InLine;
    std::string title;
    std::vector<std::string> impressions;
    /// The next document of a wrapper.
    std::string adTagUri;
    /// An inline ad's first linear creative; a wrapper's tracking-only one, when it has one.
    std::optional<VastLinear> linear;
};

/// The ads of a document, or why it is not a usable one.
struct VastParseResult
{
    std::vector<VastAd> ads;
    std::string error;

    bool Ok() const { return error.empty(); }
};

/// Reads a VAST document (versions 2 to 4 read alike here). A document that is not well-formed XML,
/// has no <VAST> root or no <Ad>, or holds an ad without what its kind needs (an inline ad's linear
/// creative and duration, a wrapper's tag address) is refused with the reason.
VastParseResult ParseVast(std::string_view xml);

/// A VAST clock value "HH:MM:SS" or "HH:MM:SS.mmm" in seconds; none when malformed.
std::optional<double> ParseVastClock(std::string_view text);

/// A skip offset: a clock value or a percentage "n%" (0 to 100); none when malformed.
std::optional<VastSkipOffset> ParseSkipOffset(std::string_view text);

} // namespace game
