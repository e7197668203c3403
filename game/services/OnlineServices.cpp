#include "game/services/OnlineServices.h"

#include "engine/net/PlatformHttpClient.h"
#include "game/services/HttpRemoteConfig.h"
#include "game/services/MatomoTracker.h"
#include "game/services/RemoteConfigClient.h"
#include "game/services/SocialClient.h"

#include <cassert>

namespace game
{

OnlineServices::OnlineServices(const ServiceSettings& settings, engine::Engine& engine,
                               std::unique_ptr<engine::HttpClient> http)
    : m_Settings(settings), m_Http(std::move(http))
{
    assert(!s_Current && "only one set of online services may live at a time");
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
        RemoteConfigClient::SetCurrent(m_RemoteConfig);
    }
    if (!settings.analyticsUrl.empty())
        m_Analytics = std::make_unique<MatomoTracker>(*m_Http, mainThread, settings.analyticsUrl,
                                                      settings.analyticsSiteId, data, clock);
    if (!settings.socialUrl.empty())
        m_Social = std::make_unique<SocialClient>(*m_Http, mainThread, settings.socialUrl,
                                                  settings.socialAppId, data, clock);
    s_Current = this;
}

OnlineServices::~OnlineServices()
{
    s_Current = nullptr;
    if (m_RemoteConfig && RemoteConfigClient::Current() == m_RemoteConfig.get())
        RemoteConfigClient::SetCurrent(nullptr);
    // Stops the network threads before the service clients whose completions they would run go.
    m_Http.reset();
}

} // namespace game
