#include "game/services/ads/VastAdLoader.h"

#include "engine/platform/Log.h"
#include "game/services/ads/VastMacros.h"

#include <cassert>

namespace game
{
namespace
{
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

// The VAST error codes the loader tells an ad server.
constexpr int kXmlError = 100;
constexpr int kSchemaError = 101;
constexpr int kWrapperDocumentFailed = 301;
constexpr int kWrapperLimit = 302;
constexpr int kNoAdAfterWrapper = 303;
constexpr int kMediaNotFound = 401;
constexpr int kNoSupportedMedia = 403;
constexpr int kMediaNotShown = 405;

int CodeOf(VastParseResult::Fault fault)
{
    switch (fault)
    {
    case VastParseResult::Fault::NotXml:
        return kXmlError;
    case VastParseResult::Fault::NoAd:
        return kNoAdAfterWrapper;
    case VastParseResult::Fault::None:
    case VastParseResult::Fault::NotVast:
        break;
    }
    return kSchemaError;
}

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The size sits in the header chunk, so a picture that would decode to gigabytes is refused unread.
std::string CheckPngHeader(std::string_view png)
{
    constexpr std::size_t kHeaderEnd = 24;
    if (png.size() < kHeaderEnd || png.substr(0, kPngSignature.size()) != kPngSignature ||
        png.substr(12, 4) != "IHDR")
        return "the creative is not a PNG picture";
    const std::uint32_t width = BigEndian32(png, 16);
    const std::uint32_t height = BigEndian32(png, 20);
    constexpr auto kMaxSide = static_cast<std::uint32_t>(VastAdLoader::MaxCreativeSide);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return "the creative is " + std::to_string(width) + "x" + std::to_string(height) +
               " pixels, more than the " + std::to_string(kMaxSide) + " a side allowed";
    return {};
}
} // namespace

const VastMediaFile* PickImageCreative(const VastLinear& linear)
{
    for (const VastMediaFile& file : linear.mediaFiles)
        if (file.type == "image/png")
            return &file;
    return nullptr;
}

/// One load in flight. Fetch completions hold it weakly, so destroying the loader cancels the load.
struct VastAdLoader::Chain : std::enable_shared_from_this<Chain>
{
    std::shared_ptr<AdFetcher> fetcher;
    std::string unitUrl;
    std::size_t adChoice = 0;
    Completion onDone;
    int wrappersFollowed = 0;
    LoadedAd ad;
    // Of the documents and wrappers on the way, and of the inline ad once chosen.
    std::vector<std::string> errorAddresses;
    bool warnedOfCap = false;

    void FetchDocument(const std::string& url)
    {
        // Ad tags carry macros too, a cache buster most often.
        fetcher->Fetch(ExpandVastMacros(url, VastMacroValuesNow()), MaxDocumentBytes,
                       [weak = weak_from_this()](AdFetchResult result)
                       {
                           if (const std::shared_ptr<Chain> chain = weak.lock())
                               chain->OnDocument(std::move(result));
                       });
    }

    void OnDocument(AdFetchResult fetched)
    {
        // A document that cannot be had is, for the wrapper that named it, a VAST address that failed.
        if (!fetched.Ok())
            return Fail(kWrapperDocumentFailed, fetched.error);
        VastParseResult parsed = ParseVast(fetched.body);
        Keep(parsed.errors, errorAddresses, MaxErrorAddresses, "error");
        if (!parsed.Ok())
            return Fail(CodeOf(parsed.fault), "bad VAST document: " + parsed.error);
        assert(!parsed.ads.empty() && "the parser refuses a document without an ad");
        for (std::size_t tried = 0; tried < parsed.ads.size(); ++tried)
        {
            VastAd& candidate = parsed.ads[(adChoice + tried) % parsed.ads.size()];
            if (candidate.kind == VastAd::Kind::Wrapper)
            {
                Collect(candidate);
                if (++wrappersFollowed > MaxWrapperDepth)
                    return Fail(kWrapperLimit,
                                "more than " + std::to_string(MaxWrapperDepth) + " wrappers in a row");
                return FetchDocument(candidate.adTagUri);
            }
            assert(candidate.linear && "the parser refuses an inline ad without its linear creative");
            const VastMediaFile* image = PickImageCreative(*candidate.linear);
            if (!image)
            {
                TellErrors(candidate.errors, kNoSupportedMedia);
                continue;
            }
            Collect(candidate);
            ad.title = candidate.title;
            ad.durationSeconds = candidate.linear->durationSeconds;
            if (candidate.linear->skipOffset)
                ad.skipAfterSeconds = candidate.linear->skipOffset->SecondsInto(ad.durationSeconds);
            ad.assetUri = image->url;
            fetcher->Fetch(image->url, MaxCreativeBytes,
                           [weak = weak_from_this()](AdFetchResult result)
                           {
                               if (const std::shared_ptr<Chain> chain = weak.lock())
                                   chain->OnCreative(std::move(result));
                           });
            return;
        }
        Fail(kNoSupportedMedia, "no ad of the document has an image creative");
    }

    void Collect(VastAd& part)
    {
        Keep(part.impressions, ad.impressions, MaxImpressions, "impression");
        Keep(part.errors, errorAddresses, MaxErrorAddresses, "error");
        if (part.linear)
            Keep(part.linear->trackingEvents, ad.trackingEvents, MaxTrackingEvents, "tracking");
    }

    template <class Item>
    void Keep(std::vector<Item>& from, std::vector<Item>& into, std::size_t cap, const char* kind)
    {
        for (Item& item : from)
        {
            if (into.size() == cap)
            {
                if (!warnedOfCap)
                    engine::Log::Warning("An advert of " + unitUrl + " lists more than " +
                                         std::to_string(cap) + " " + kind +
                                         " addresses; only the first are used");
                warnedOfCap = true;
                return;
            }
            into.push_back(std::move(item));
        }
    }

    void OnCreative(AdFetchResult fetched)
    {
        if (!fetched.Ok())
            return Fail(kMediaNotFound, fetched.error);
        if (std::string error = CheckPngHeader(fetched.body); !error.empty())
            return Fail(kMediaNotShown, error);
        ad.creative = AdCreative::FromPng(std::move(fetched.body));
        if (!ad.creative)
            return Fail(kMediaNotShown, "the creative could not be decoded");
        Finish({std::move(ad), {}});
    }

    void TellErrors(const std::vector<std::string>& addresses, int code) const
    {
        for (const std::string& address : addresses)
        {
            VastMacroValues values = VastMacroValuesNow();
            values.errorCode = code;
            if (!ad.assetUri.empty())
                values.assetUri = ad.assetUri;
            fetcher->Ping(ExpandVastMacros(address, values));
        }
    }

    void Fail(int code, std::string error)
    {
        TellErrors(errorAddresses, code);
        Finish({std::nullopt, std::move(error)});
    }

    void Finish(AdLoadResult result)
    {
        // The callback may destroy the loader and with it this chain.
        const Completion done = std::move(onDone);
        done(std::move(result));
    }
};

VastAdLoader::VastAdLoader(std::shared_ptr<AdFetcher> fetcher, const std::string& unitUrl,
                           std::size_t adChoice, Completion onDone)
    : m_Chain(std::make_shared<Chain>())
{
    m_Chain->fetcher = std::move(fetcher);
    m_Chain->unitUrl = unitUrl;
    m_Chain->adChoice = adChoice;
    m_Chain->onDone = std::move(onDone);
    m_Chain->FetchDocument(unitUrl);
}

VastAdLoader::~VastAdLoader() = default;

} // namespace game
