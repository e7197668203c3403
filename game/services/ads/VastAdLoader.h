#pragma once

#include "game/services/ads/AdFetcher.h"
#include "game/services/ads/LoadedAd.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace game
{

/// The outcome of loading an ad unit: the advert, or why there is none.
struct AdLoadResult
{
    std::optional<LoadedAd> ad;
    std::string error;
};

/// Loads one advert of an ad unit: fetches its VAST document, follows wrappers to the inline ad, picks
/// the image creative and fetches and decodes it. An inline ad without an image creative gives way to
/// the next ad of its document. Any other fault on the way (more than MaxWrapperDepth wrappers, bad XML,
/// an oversized answer, no ad with an image creative, an undecodable picture) fails the load, and every
/// error address of the chain is told why by its VAST error code.
class VastAdLoader
{
public:
    using Completion = std::function<void(AdLoadResult)>;

    /// Wrappers followed before the inline ad; a sixth is refused, which also ends a wrapper loop.
    static constexpr int MaxWrapperDepth = 5;
    /// Larger documents are refused unread.
    static constexpr std::size_t MaxDocumentBytes = 256 * 1024;
    /// Larger creatives are refused unread.
    static constexpr std::size_t MaxCreativeBytes = 4 * 1024 * 1024;
    /// Creatives wider or taller than this are refused before decoding.
    static constexpr int MaxCreativeSide = 4096;
    /// Addresses kept of one advert, wrappers' included; a document may list thousands, each a request.
    static constexpr std::size_t MaxImpressions = 32;
    static constexpr std::size_t MaxTrackingEvents = 64;
    static constexpr std::size_t MaxErrorAddresses = 16;

    /// Starts loading at once. A document of several ads (an ad buffet) gives its ad at `adChoice` modulo
    /// their number, so that successive loads can take turns. `onDone` runs once, on the main thread,
    /// unless the loader is destroyed first.
    VastAdLoader(std::shared_ptr<AdFetcher> fetcher, const std::string& unitUrl, std::size_t adChoice,
                 Completion onDone);
    ~VastAdLoader();
    VastAdLoader(const VastAdLoader&) = delete;
    VastAdLoader& operator=(const VastAdLoader&) = delete;

private:
    struct Chain;

    std::shared_ptr<Chain> m_Chain;
};

/// The image creative a linear creative is shown from: its first PNG media file; nullptr when none.
const VastMediaFile* PickImageCreative(const VastLinear& linear);

} // namespace game
