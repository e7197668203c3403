#pragma once

#include "engine/geometry/Image.h"
#include "engine/render/PngFile.h"

#include <string>

namespace support
{

/// A small PNG creative, as an ad server serves it.
inline std::string CreativePng(int width = 9, int height = 16)
{
    engine::Image image{width, height,
                        std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 200)};
    const std::vector<std::uint8_t> png = engine::EncodePng(image);
    return {png.begin(), png.end()};
}

/// An inline VAST document with one image creative and a tracking address for every playback event,
/// each named "<base>/<event>".
inline std::string InLineVast(const std::string& base, const std::string& durationClock = "00:00:04",
                              const std::string& linearAttributes = "",
                              const std::string& mediaType = "image/png")
{
    std::string tracking;
    for (const char* event : {"creativeView", "start", "firstQuartile", "midpoint", "thirdQuartile",
                              "complete", "skip", "closeLinear"})
        tracking += std::string("<Tracking event=\"") + event + "\">" + base + "/" + event + "</Tracking>";
    return "<VAST version=\"4.1\"><Ad><InLine><AdTitle>Test advert</AdTitle><Impression>" + base +
           "/impression</Impression><Creatives><Creative><Linear " + linearAttributes + "><Duration>" +
           durationClock + "</Duration><TrackingEvents>" + tracking +
           "</TrackingEvents><MediaFiles><MediaFile type=\"" + mediaType + "\" width=\"9\" height=\"16\">" +
           base +
           "/creative.png</MediaFile></MediaFiles></Linear></Creative></Creatives></InLine></Ad></VAST>";
}

/// A wrapper pointing at another document, with its own impression and start tracking.
inline std::string WrapperVast(const std::string& next, const std::string& trackingBase)
{
    return "<VAST version=\"4.1\"><Ad><Wrapper><Impression>" + trackingBase +
           "/impression</Impression><VASTAdTagURI>" + next +
           "</VASTAdTagURI><Creatives><Creative><Linear><TrackingEvents><Tracking event=\"start\">" +
           trackingBase +
           "/start</Tracking></TrackingEvents></Linear></Creative></Creatives></Wrapper></Ad></VAST>";
}

} // namespace support
