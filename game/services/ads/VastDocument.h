#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

/// A point of a linear creative: a time into it, or a share of its duration (a skip offset, a progress
/// event's offset).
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

    friend bool operator==(const VastSkipOffset&, const VastSkipOffset&) = default;
};

/// A tracking address of a linear creative and the playback event that fires it ("start",
/// "firstQuartile", "midpoint", "thirdQuartile", "complete", "skip", "closeLinear", "progress", ...).
struct VastTrackingEvent
{
    std::string event;
    std::string url;
    /// When a "progress" event falls due; progress events without a readable offset are left out.
    std::optional<VastSkipOffset> offset;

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
    /// Where to tell that this ad could not be shown, with the reason's code in place of [ERRORCODE].
    std::vector<std::string> errors;
    /// The next document of a wrapper.
    std::string adTagUri;
    /// An inline ad's first linear creative; a wrapper's tracking-only one, when it has one.
    std::optional<VastLinear> linear;
};

/// The ads of a document, or why it is not a usable one.
struct VastParseResult
{
    /// Why the document gives nothing, by the VAST error code that tells an ad server so.
    enum class Fault
    {
        None,
        /// Not well-formed XML (code 100).
        NotXml,
        /// No <VAST> root, or <Ad>s that all lack what their kind needs (code 101).
        NotVast,
        /// No <Ad> at all: the server has no advert to give (code 303 after a wrapper).
        NoAd,
    };

    std::vector<VastAd> ads;
    /// The document's own error addresses (a <VAST> without ads carries them at its root).
    std::vector<std::string> errors;
    std::string error;
    Fault fault = Fault::None;

    bool Ok() const { return error.empty(); }
};

/// Reads a VAST document (versions 2 to 4 read alike here). An ad without what its kind needs (an inline
/// ad's linear creative and duration, a wrapper's tag address) is left out; a document that is not
/// well-formed XML, has no <VAST> root or no usable <Ad> is refused with the reason.
VastParseResult ParseVast(std::string_view xml);

/// A VAST clock value "HH:MM:SS" or "HH:MM:SS.mmm" in seconds; none when malformed.
std::optional<double> ParseVastClock(std::string_view text);

/// A skip offset: a clock value or a percentage "n%" (0 to 100); none when malformed.
std::optional<VastSkipOffset> ParseSkipOffset(std::string_view text);

} // namespace game
