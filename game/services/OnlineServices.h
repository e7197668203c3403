#pragma once

#include "engine/net/HttpClient.h"
#include "engine/runtime/Engine.h"
#include "game/services/ServiceContext.h"
#include "game/services/ServiceSettings.h"

#include <memory>

namespace game
{

class HttpRemoteConfig;
class MatomoTracker;
class SocialClient;

/// The clients of the online services configured for this run, over one HTTP client. The app owns them
/// and hands them to the scenes (Context()), which give each service component its client; a service
/// without a URL has no client (nullptr), and its component reports it unavailable.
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

    const ServiceSettings& Settings() const { return m_Settings; }
    const std::shared_ptr<HttpRemoteConfig>& RemoteConfig() const { return m_RemoteConfig; }
    const std::shared_ptr<MatomoTracker>& Analytics() const { return m_Analytics; }
    const std::shared_ptr<SocialClient>& Social() const { return m_Social; }
    /// The clients as the scenes hand them on, with the remote-config service as the tuning source.
    ServiceContext Context() const;
    /// The HTTP client the services share, or nullptr when none is configured.
    engine::HttpClient* Http() const { return m_Http.get(); }

    /// How long the end of a run waits at most for the answer to hits on their way.
    static constexpr int kExitGraceMilliseconds = 1500;

private:
    ServiceSettings m_Settings;
    std::shared_ptr<HttpRemoteConfig> m_RemoteConfig;
    std::shared_ptr<MatomoTracker> m_Analytics;
    std::shared_ptr<SocialClient> m_Social;
    // Last, so that it is destroyed first.
    std::unique_ptr<engine::HttpClient> m_Http;
};

} // namespace game
