#include "game/services/ads/VastAdLoader.h"

#include <cassert>

namespace game
{
namespace
{
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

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
    std::size_t adChoice = 0;
    Completion onDone;
    int wrappersFollowed = 0;
    LoadedAd ad;

    void FetchDocument(const std::string& url)
    {
        fetcher->Fetch(url, MaxDocumentBytes,
                       [weak = weak_from_this()](const AdFetchResult& result)
                       {
                           if (const std::shared_ptr<Chain> chain = weak.lock())
                               chain->OnDocument(result);
                       });
    }

    void OnDocument(const AdFetchResult& fetched)
    {
        if (!fetched.Ok())
            return Fail(fetched.error);
        VastParseResult parsed = ParseVast(fetched.body);
        if (!parsed.Ok())
            return Fail("bad VAST document: " + parsed.error);
        assert(!parsed.ads.empty() && "the parser refuses a document without an ad");
        VastAd& chosen = parsed.ads[adChoice % parsed.ads.size()];
        Collect(chosen);
        if (chosen.kind == VastAd::Kind::Wrapper)
        {
            if (++wrappersFollowed > MaxWrapperDepth)
                return Fail("more than " + std::to_string(MaxWrapperDepth) + " wrappers in a row");
            return FetchDocument(chosen.adTagUri);
        }
        assert(chosen.linear && "the parser refuses an inline ad without its linear creative");
        const VastMediaFile* image = PickImageCreative(*chosen.linear);
        if (!image)
            return Fail("the ad has no image creative");
        ad.title = chosen.title;
        ad.durationSeconds = chosen.linear->durationSeconds;
        if (chosen.linear->skipOffset)
            ad.skipAfterSeconds = chosen.linear->skipOffset->SecondsInto(ad.durationSeconds);
        fetcher->Fetch(image->url, MaxCreativeBytes,
                       [weak = weak_from_this()](AdFetchResult result)
                       {
                           if (const std::shared_ptr<Chain> chain = weak.lock())
                               chain->OnCreative(std::move(result));
                       });
    }

    void Collect(VastAd& part)
    {
        for (std::string& impression : part.impressions)
            ad.impressions.push_back(std::move(impression));
        if (part.linear)
            for (VastTrackingEvent& event : part.linear->trackingEvents)
                ad.trackingEvents.push_back(std::move(event));
    }

    void OnCreative(AdFetchResult fetched)
    {
        if (!fetched.Ok())
            return Fail(fetched.error);
        if (std::string error = CheckPngHeader(fetched.body); !error.empty())
            return Fail(error);
        ad.creative = AdCreative::FromPng(std::move(fetched.body));
        if (!ad.creative)
            return Fail("the creative could not be decoded");
        Finish({std::move(ad), {}});
    }

    void Fail(std::string error) { Finish({std::nullopt, std::move(error)}); }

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
    m_Chain->adChoice = adChoice;
    m_Chain->onDone = std::move(onDone);
    m_Chain->FetchDocument(unitUrl);
}

VastAdLoader::~VastAdLoader() = default;

} // namespace game
