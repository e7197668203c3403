#include "game/services/OnlineServices.h"

#include "engine/net/PlatformHttpClient.h"
#include "game/services/HttpRemoteConfig.h"
#include "game/services/MatomoTracker.h"
#include "game/services/RemoteConfigClient.h"
#include "game/services/SocialClient.h"

#include <chrono>

namespace game
{

OnlineServices::OnlineServices(const ServiceSettings& settings, engine::Engine& engine,
                               std::unique_ptr<engine::HttpClient> http)
    : m_Settings(settings), m_Http(std::move(http))
{
    const bool anyConfigured = !settings.remoteConfigUrl.empty() || !settings.analyticsUrl.empty() ||
                               !settings.socialUrl.empty() || !settings.adsUrl.empty();
    if (!m_Http && anyConfigured)
        m_Http = engine::CreatePlatformHttpClient(engine.MainThread());
    // The engine's real-time clock, so that a run on simulated time repeats exactly.
    const auto clock = [&engine] { return engine.GetTime().RealTime(); };
    const std::filesystem::path& data = engine.Config().dataDirectory;
    engine::MainThreadQueue& mainThread = engine.MainThread();
    if (!settings.remoteConfigUrl.empty())
    {
        m_RemoteConfig =
            std::make_shared<HttpRemoteConfig>(*m_Http, mainThread, settings.remoteConfigUrl, data, clock);
    }
    if (!settings.analyticsUrl.empty())
        m_Analytics = std::make_shared<MatomoTracker>(*m_Http, mainThread, settings.analyticsUrl,
                                                      settings.analyticsSiteId, data, clock);
    if (!settings.socialUrl.empty())
        m_Social = std::make_shared<SocialClient>(*m_Http, mainThread, settings.socialUrl,
                                                  settings.socialAppId, data, clock);
}

OnlineServices::~OnlineServices()
{
    // A send on its way gets a moment to be answered: unanswered, its hits are dropped at the next start.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kExitGraceMilliseconds);
    if (m_Analytics)
        m_Analytics->FinishSending(deadline);
    if (m_Social)
        m_Social->FinishSending(deadline);
    // Stops the network threads before the service clients whose completions they would run go.
    m_Http.reset();
}

ServiceContext OnlineServices::Context() const
{
    return {m_RemoteConfig, m_RemoteConfig, m_Analytics, m_Social};
}

} // namespace game
