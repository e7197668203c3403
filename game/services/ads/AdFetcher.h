#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace game
{

/// What a fetch brought back: the body, or why there is none.
struct AdFetchResult
{
    std::string body;
    std::string error;

    bool Ok() const { return error.empty(); }
};

/// Where the ad client's documents and creatives come from, and where its tracking pings go: an ad
/// server over HTTP, or the house adverts shipped with the game. Main thread only.
class AdFetcher
{
public:
    using Completion = std::function<void(AdFetchResult)>;

    virtual ~AdFetcher() = default;

    /// The address of an ad unit's VAST document.
    virtual std::string AdUnitUrl(std::string_view unitId) const = 0;
    /// Fetches an address found in a document, at most maxBytes long. `onDone` runs exactly once, on the
    /// main thread and never inside this call, unless the fetcher is destroyed first. An address this
    /// fetcher does not serve is a failed fetch.
    virtual void Fetch(const std::string& url, std::size_t maxBytes, Completion onDone) = 0;
    /// Tells a tracking address that something happened; the answer is not read.
    virtual void Ping(const std::string& url) = 0;

protected:
    AdFetcher() = default;
    AdFetcher(const AdFetcher&) = default;
    AdFetcher& operator=(const AdFetcher&) = default;
};

/// Whether a unit identifier is safe to put in an address: letters, digits, '-' and '_'.
bool IsValidAdUnitId(std::string_view unitId);

} // namespace game
