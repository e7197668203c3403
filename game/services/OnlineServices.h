#pragma once

#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "game/services/ServiceSettings.h"

#include <memory>

namespace game
{

class HttpRemoteConfig;
class MatomoTracker;
class SocialClient;

/// The clients of the online services configured for this run, over one HTTP client. The service
/// components reach them through Current(); a service without a URL has no client (nullptr), and its
/// dependency check reports it unavailable.
///
/// Create it after the engine and destroy it before: the HTTP client goes first, so no completion runs
/// into a client that is gone.
class OnlineServices
{
public:
    /// Uses the platform's HTTP client on the engine's main-thread queue unless a client is given; with no
    /// URL configured at all there is no HTTP client either.
    OnlineServices(const ServiceSettings& settings, engine::Engine& engine,
                   std::unique_ptr<engine::HttpClient> http = nullptr);
    ~OnlineServices();
    OnlineServices(const OnlineServices&) = delete;
    OnlineServices& operator=(const OnlineServices&) = delete;

    /// The live services, or nullptr.
    static OnlineServices* Current() { return s_Current; }

    const ServiceSettings& Settings() const { return m_Settings; }
    HttpRemoteConfig* RemoteConfig() const { return m_RemoteConfig.get(); }
    MatomoTracker* Analytics() const { return m_Analytics.get(); }
    SocialClient* Social() const { return m_Social.get(); }
    /// The HTTP client the services share, or nullptr when none is configured.
    engine::HttpClient* Http() const { return m_Http.get(); }

private:
    static inline OnlineServices* s_Current = nullptr;

    ServiceSettings m_Settings;
    std::shared_ptr<HttpRemoteConfig> m_RemoteConfig;
    std::unique_ptr<MatomoTracker> m_Analytics;
    std::unique_ptr<SocialClient> m_Social;
    // Last, so that it is destroyed first.
    std::unique_ptr<engine::HttpClient> m_Http;
};

} // namespace game
