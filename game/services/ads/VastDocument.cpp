#include "game/services/ads/VastDocument.h"

#include <pugixml.hpp>

#include <charconv>

namespace game
{
namespace
{
std::string_view Trimmed(std::string_view text)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Addresses sit in text or CDATA, usually with line breaks around them.
std::string TextOf(const pugi::xml_node& node)
{
    return std::string(Trimmed(node.text().get()));
}

std::optional<int> WholeNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

std::vector<std::string> Addresses(const pugi::xml_node& parent, const char* element)
{
    std::vector<std::string> urls;
    for (const pugi::xml_node& node : parent.children(element))
        if (std::string url = TextOf(node); !url.empty())
            urls.push_back(std::move(url));
    return urls;
}

std::vector<VastTrackingEvent> TrackingEvents(const pugi::xml_node& linear)
{
    std::vector<VastTrackingEvent> events;
    for (const pugi::xml_node& tracking : linear.child("TrackingEvents").children("Tracking"))
    {
        VastTrackingEvent event{tracking.attribute("event").value(), TextOf(tracking), std::nullopt};
        if (event.event.empty() || event.url.empty())
            continue;
        if (event.event == "progress")
        {
            event.offset = ParseSkipOffset(tracking.attribute("offset").value());
            if (!event.offset)
                continue;
        }
        events.push_back(std::move(event));
    }
    return events;
}

std::vector<VastMediaFile> MediaFiles(const pugi::xml_node& linear)
{
    std::vector<VastMediaFile> files;
    for (const pugi::xml_node& media : linear.child("MediaFiles").children("MediaFile"))
    {
        VastMediaFile file;
        file.url = TextOf(media);
        file.type = media.attribute("type").value();
        file.width = WholeNumber(media.attribute("width").value()).value_or(0);
        file.height = WholeNumber(media.attribute("height").value()).value_or(0);
        if (!file.url.empty())
            files.push_back(std::move(file));
    }
    return files;
}

pugi::xml_node FirstLinear(const pugi::xml_node& adBody)
{
    for (const pugi::xml_node& creative : adBody.child("Creatives").children("Creative"))
        if (pugi::xml_node linear = creative.child("Linear"))
            return linear;
    return {};
}

std::string ReadInLine(const pugi::xml_node& inLine, VastAd& ad)
{
    ad.kind = VastAd::Kind::InLine;
    ad.title = TextOf(inLine.child("AdTitle"));
    ad.impressions = Addresses(inLine, "Impression");
    ad.errors = Addresses(inLine, "Error");
    const pugi::xml_node linear = FirstLinear(inLine);
    if (!linear)
        return "an inline ad has no linear creative";
    const std::optional<double> duration = ParseVastClock(TextOf(linear.child("Duration")));
    if (!duration || *duration <= 0.0)
        return "a linear creative has no valid <Duration>";
    VastLinear creative;
    creative.durationSeconds = *duration;
    if (const pugi::xml_attribute skip = linear.attribute("skipoffset"))
    {
        creative.skipOffset = ParseSkipOffset(skip.value());
        if (!creative.skipOffset)
            return std::string("a linear creative has a malformed skipoffset \"") + skip.value() + "\"";
    }
    creative.mediaFiles = MediaFiles(linear);
    creative.trackingEvents = TrackingEvents(linear);
    ad.linear = std::move(creative);
    return {};
}

std::string ReadWrapper(const pugi::xml_node& wrapper, VastAd& ad)
{
    ad.kind = VastAd::Kind::Wrapper;
    ad.impressions = Addresses(wrapper, "Impression");
    ad.errors = Addresses(wrapper, "Error");
    ad.adTagUri = TextOf(wrapper.child("VASTAdTagURI"));
    if (ad.adTagUri.empty())
        return "a wrapper has no <VASTAdTagURI>";
    if (const pugi::xml_node linear = FirstLinear(wrapper))
    {
        VastLinear tracking;
        tracking.trackingEvents = TrackingEvents(linear);
        ad.linear = std::move(tracking);
    }
    return {};
}
} // namespace

VastParseResult ParseVast(std::string_view xml)
{
    VastParseResult result;
    pugi::xml_document document;
    // pugixml reads no DTD and expands no external entity, so a document cannot reach local files.
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size(), pugi::parse_default);
    if (!parsed)
    {
        result.error = std::string("not well-formed XML (") + parsed.description() + " at byte " +
                       std::to_string(parsed.offset) + ")";
        result.fault = VastParseResult::Fault::NotXml;
        return result;
    }
    const pugi::xml_node root = document.child("VAST");
    if (!root)
    {
        result.error = "the root element is not <VAST>";
        result.fault = VastParseResult::Fault::NotVast;
        return result;
    }
    result.errors = Addresses(root, "Error");
    std::string firstFault;
    for (const pugi::xml_node& adNode : root.children("Ad"))
    {
        VastAd ad;
        std::string error;
        if (const pugi::xml_node inLine = adNode.child("InLine"))
            error = ReadInLine(inLine, ad);
        else if (const pugi::xml_node wrapper = adNode.child("Wrapper"))
            error = ReadWrapper(wrapper, ad);
        else
            error = "an <Ad> holds neither <InLine> nor <Wrapper>";
        // One broken ad of a buffet leaves the others to be shown.
        if (error.empty())
            result.ads.push_back(std::move(ad));
        else if (firstFault.empty())
            firstFault = std::move(error);
    }
    if (!result.ads.empty())
        return result;
    result.error = firstFault.empty() ? "the document holds no <Ad>" : firstFault;
    result.fault = firstFault.empty() ? VastParseResult::Fault::NoAd : VastParseResult::Fault::NotVast;
    return result;
}

std::optional<double> ParseVastClock(std::string_view text)
{
    text = Trimmed(text);
    // HH:MM:SS with an optional .mmm; hours may have more digits, minutes and seconds exactly two.
    const std::size_t firstColon = text.find(':');
    if (firstColon == 0 || firstColon == std::string_view::npos || text.size() < firstColon + 6 ||
        text[firstColon + 3] != ':')
        return std::nullopt;
    std::string_view fractionPart = text.substr(firstColon + 6);
    if (!fractionPart.empty() &&
        (fractionPart.front() != '.' || fractionPart.size() < 2 || fractionPart.size() > 4))
        return std::nullopt;
    if (!fractionPart.empty())
        fractionPart.remove_prefix(1);
    const int hours = WholeNumber(text.substr(0, firstColon)).value_or(-1);
    const int minutes = WholeNumber(text.substr(firstColon + 1, 2)).value_or(-1);
    const int seconds = WholeNumber(text.substr(firstColon + 4, 2)).value_or(-1);
    const int fraction = fractionPart.empty() ? 0 : WholeNumber(fractionPart).value_or(-1);
    if (hours < 0 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59 || fraction < 0)
        return std::nullopt;
    double fractionSeconds = fraction;
    for (std::size_t digit = 0; digit < fractionPart.size(); ++digit)
        fractionSeconds /= 10.0;
    return hours * 3600.0 + minutes * 60.0 + seconds + fractionSeconds;
}

std::optional<VastSkipOffset> ParseSkipOffset(std::string_view text)
{
    text = Trimmed(text);
    if (!text.empty() && text.back() == '%')
    {
        const std::optional<int> percent = WholeNumber(text.substr(0, text.size() - 1));
        if (!percent || *percent > 100)
            return std::nullopt;
        VastSkipOffset offset;
        offset.fraction = *percent / 100.0;
        return offset;
    }
    const std::optional<double> seconds = ParseVastClock(text);
    if (!seconds)
        return std::nullopt;
    return VastSkipOffset{*seconds, std::nullopt};
}

} // namespace game
