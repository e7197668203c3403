#include "game/services/ads/FullScreenAd.h"

#include "engine/runtime/Engine.h"
#include "game/services/ads/AdScreen.h"
#include "game/services/ads/VastMacros.h"

namespace game
{

FullScreenAd::FullScreenAd(AdFormat format, std::shared_ptr<AdFetcher> fetcher,
                           engine::GameObject& screenHost, AdTextTranslation translate)
    : m_Format(format), m_Fetcher(std::move(fetcher)), m_ScreenHost(screenHost),
      m_Translate(std::move(translate))
{
}

// The loader goes with this object, which cancels its load; a screen still up goes with its host.
FullScreenAd::~FullScreenAd() = default;

void FullScreenAd::Load(const std::string& unitId)
{
    if (m_State == State::Showing)
        return;
    m_State = State::Loading;
    m_Ad.reset();
    const std::weak_ptr<FullScreenAd> self = weak_from_this();
    VastAdLoader::Completion onDone = [self](AdLoadResult result)
    {
        if (const std::shared_ptr<FullScreenAd> ad = self.lock())
            ad->OnLoadDone(std::move(result));
    };
    if (!IsValidAdUnitId(unitId))
    {
        // Failing through the fetcher keeps the outcome out of this call, as for every other fault.
        m_Loader = std::make_unique<VastAdLoader>(m_Fetcher, std::string{}, 0, std::move(onDone));
        return;
    }
    m_Loader = std::make_unique<VastAdLoader>(m_Fetcher, m_Fetcher->AdUnitUrl(unitId), m_LoadCount++,
                                              std::move(onDone));
}

void FullScreenAd::OnLoadDone(AdLoadResult result)
{
    if (m_State != State::Loading)
        return;
    m_Ad = std::move(result.ad);
    m_State = m_Ad ? State::Loaded : State::Empty;
    (m_Ad ? OnAdLoaded : OnAdFailedToLoad).Invoke();
}

void FullScreenAd::Show()
{
    engine::GameObject* host = m_ScreenHost.Get();
    if (m_State != State::Loaded || !host)
        return;
    m_State = State::Showing;
    m_ProgressTold.clear();
    const std::weak_ptr<FullScreenAd> self = weak_from_this();
    m_Screen = &AdScreen::Open(
        *host, *m_Ad, m_Format,
        [self](std::string_view event)
        {
            if (const std::shared_ptr<FullScreenAd> ad = self.lock())
                ad->OnPlaybackEvent(event);
        },
        m_Translate);
    OnAdOpening.Invoke();
}

void FullScreenAd::OnPlaybackEvent(std::string_view event)
{
    if (m_State != State::Showing || !m_Ad)
        return;
    if (event == "start")
    {
        for (const std::string& impression : m_Ad->impressions)
            Ping(impression);
        PingTracking("creativeView");
        PingTracking("start");
        OnAdStarted.Invoke();
        return;
    }
    if (event == "closeLinear")
    {
        PingTracking("closeLinear");
        PingTracking("close");
        m_State = State::Empty;
        m_Ad.reset();
        m_Screen = {};
        OnAdClosed.Invoke();
        return;
    }
    if (event == "progress")
        return PingProgress();
    PingTracking(event);
    if (event == "complete" && m_Format == AdFormat::RewardedVideo)
        OnAdRewarded.Invoke();
}

void FullScreenAd::PingTracking(std::string_view event) const
{
    for (const VastTrackingEvent& tracking : m_Ad->trackingEvents)
        if (tracking.event == event && !tracking.offset)
            Ping(tracking.url);
}

void FullScreenAd::PingProgress()
{
    const double playhead = PlayheadSeconds();
    for (std::size_t i = 0; i < m_Ad->trackingEvents.size(); ++i)
    {
        const VastTrackingEvent& tracking = m_Ad->trackingEvents[i];
        if (!tracking.offset || m_ProgressTold.contains(i) ||
            tracking.offset->SecondsInto(m_Ad->durationSeconds) > playhead + kPlayheadSlack)
            continue;
        m_ProgressTold.insert(i);
        Ping(tracking.url);
    }
}

double FullScreenAd::PlayheadSeconds() const
{
    const AdScreen* screen = m_Screen.Get();
    return screen ? screen->PlayheadSeconds() : 0.0;
}

void FullScreenAd::Ping(const std::string& url) const
{
    VastMacroValues values = VastMacroValuesNow();
    values.playheadSeconds = PlayheadSeconds();
    values.assetUri = m_Ad->assetUri;
    m_Fetcher->Ping(ExpandVastMacros(url, values));
}

void FullScreenAd::Destroy()
{
    m_Loader.reset();
    m_Ad.reset();
    m_State = State::Empty;
    if (AdScreen* screen = m_Screen.Get())
        if (!screen->IsPendingRemoval())
            screen->GetEngine().Remove(screen->Owner());
    m_Screen = {};
}

AdScreen* FullScreenAd::Screen() const
{
    return m_Screen.Get();
}

} // namespace game
