#pragma once

#include "engine/net/HttpClient.h"
#include "engine/time/MainThreadQueue.h"
#include "game/services/ads/AdFetcher.h"

#include <memory>
#include <string>

namespace game
{

/// The ad client's access to an ad server: GETs through the engine's HTTP client. Only http and https
/// addresses are followed or pinged; anything else a document names (a file, another scheme) is refused.
class HttpAdFetcher final : public AdFetcher
{
public:
    /// baseUrl is where the ad unit documents live: "<baseUrl>/<unit id>.xml".
    HttpAdFetcher(std::string baseUrl, std::shared_ptr<engine::HttpClient> client,
                  engine::MainThreadQueue& mainThread);
    ~HttpAdFetcher() override;

    std::string AdUnitUrl(std::string_view unitId) const override;
    void Fetch(const std::string& url, std::size_t maxBytes, Completion onDone) override;
    void Ping(const std::string& url) override;

private:
    /// A bare name is taken as beside the ad unit documents; anything else stands as it is.
    std::string Absolute(const std::string& url) const;
    std::string m_BaseUrl;
    std::shared_ptr<engine::HttpClient> m_Client;
    engine::MainThreadQueue& m_MainThread;
    // Read by completions, so that none of them runs once this fetcher is gone.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

/// Whether an address is an http or https URL (scheme in any case) that the HTTP library accepts.
bool IsWebUrl(std::string_view url);

} // namespace game
