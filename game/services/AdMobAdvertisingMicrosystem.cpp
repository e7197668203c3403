#include "game/services/AdMobAdvertisingMicrosystem.h"

#include "engine/platform/Log.h"
#include "game/services/AudioManager.h"

#include <algorithm>

namespace game
{
namespace
{
void MuteAllAudio()
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->MuteAllAudio();
}

void UnmuteAllAudio()
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->UnmuteAllAudio();
}

// The first retry waits the set time, each later one twice the one before, up to the longest wait.
double WaitAfterFailures(double firstWait, int failuresBefore)
{
    double wait = firstWait;
    for (int i = 0; i < failuresBefore && wait < AdMobAdvertisingMicrosystem::kLongestRetryWait; ++i)
        wait = std::min(wait * 2.0, AdMobAdvertisingMicrosystem::kLongestRetryWait);
    return std::max(wait, static_cast<double>(firstWait));
}
} // namespace

AdMobAdvertisingMicrosystem::AdMobAdvertisingMicrosystem(const AdMobAdvertisingMicrosystem& other)
    : ComponentOf(other), IAdvertisingProvider(other), AndroidAppIdentifier(other.AndroidAppIdentifier),
      IOSAppIdentifier(other.IOSAppIdentifier),
      AndroidInterstitialIdentifier(other.AndroidInterstitialIdentifier),
      IOSInterstitialIdentifier(other.IOSInterstitialIdentifier),
      AndroidRewardedIdentifier(other.AndroidRewardedIdentifier),
      IOSRewardedIdentifier(other.IOSRewardedIdentifier),
      InterstitialFetchRetryTime(other.InterstitialFetchRetryTime),
      RewardedFetchRetryTime(other.RewardedFetchRetryTime), Fetcher(other.Fetcher),
      TextTranslation(other.TextTranslation)
{
}

void AdMobAdvertisingMicrosystem::Initialize()
{
    if (!Fetcher)
    {
        engine::Log::Error("ADs: the ad network provider has no source of adverts");
        return;
    }
    m_Network = std::make_shared<AdNetwork>(Fetcher, Owner(), TextTranslation);
    m_Network->Initialize(AndroidAppIdentifier);

    m_RewardedVideo = m_Network->RewardedVideo();
    FullScreenAd& video = *m_RewardedVideo;
    Attach(video.OnAdLoaded, &AdMobAdvertisingMicrosystem::RewardedVideo_OnAdLoaded);
    Attach(video.OnAdFailedToLoad, &AdMobAdvertisingMicrosystem::RewardedVideo_OnAdFailedToLoad);
    Attach(video.OnAdOpening, &AdMobAdvertisingMicrosystem::RewardedVideo_OnAdOpening);
    Attach(video.OnAdStarted, &AdMobAdvertisingMicrosystem::RewardedVideo_OnAdStarted);
    Attach(video.OnAdRewarded, &AdMobAdvertisingMicrosystem::RewardedVideo_OnAdRewarded);
    Attach(video.OnAdClosed, &AdMobAdvertisingMicrosystem::RewardedVideo_OnAdClosed);
    Attach(video.OnAdLeavingApplication, &AdMobAdvertisingMicrosystem::RewardedVideo_OnAdLeavingApplication);

    RequestInterstitial();
    RequestRewardBasedVideo();
}

engine::SubscriptionId AdMobAdvertisingMicrosystem::Attach(engine::Event<>& event, Handler handler)
{
    return event.Subscribe(
        [self = engine::Ref<AdMobAdvertisingMicrosystem>(this), handler]
        {
            if (AdMobAdvertisingMicrosystem* live = self.Get(); live && !live->IsPendingRemoval())
                (live->*handler)();
        });
}

void AdMobAdvertisingMicrosystem::RequestInterstitial()
{
    if (m_Interstitial)
    {
        for (const auto& [event, id] : m_InterstitialHandlers)
            event->Unsubscribe(id);
        m_InterstitialHandlers.clear();
        m_Interstitial->Destroy();
        m_Interstitial.reset();
    }
    m_Interstitial = m_Network->NewInterstitial();
    if (!m_Interstitial)
        return;
    FullScreenAd& fresh = *m_Interstitial;
    const std::pair<engine::Event<>*, Handler> handlers[] = {
        {&fresh.OnAdClosed, &AdMobAdvertisingMicrosystem::Interstitial_OnAdClosed},
        {&fresh.OnAdFailedToLoad, &AdMobAdvertisingMicrosystem::Interstitial_OnAdFailedToLoad},
        {&fresh.OnAdLeavingApplication, &AdMobAdvertisingMicrosystem::Interstitial_OnAdLeavingApplication},
        {&fresh.OnAdLoaded, &AdMobAdvertisingMicrosystem::Interstitial_OnAdLoaded},
        {&fresh.OnAdOpening, &AdMobAdvertisingMicrosystem::Interstitial_OnAdOpening},
    };
    for (const auto& [event, handler] : handlers)
        m_InterstitialHandlers.emplace_back(event, Attach(*event, handler));
    fresh.Load(AndroidInterstitialIdentifier);
}

void AdMobAdvertisingMicrosystem::RequestRewardBasedVideo()
{
    if (m_RewardedVideo)
        m_RewardedVideo->Load(AndroidRewardedIdentifier);
}

// Game time: no load is retried while the game stands still behind the menu or the retry proposal.
engine::Routine AdMobAdvertisingMicrosystem::RetryIntersitialRequest(double seconds)
{
    co_await engine::WaitForSeconds(static_cast<float>(seconds));
    RequestInterstitial();
}

engine::Routine AdMobAdvertisingMicrosystem::RetryRewardedRequest(double seconds)
{
    co_await engine::WaitForSeconds(static_cast<float>(seconds));
    RequestRewardBasedVideo();
}

bool AdMobAdvertisingMicrosystem::IsRewardedAdReady()
{
    return m_RewardedVideo && m_RewardedVideo->IsLoaded();
}

void AdMobAdvertisingMicrosystem::ShowRewardedAd(std::function<void()> successCallback)
{
    if (!IsRewardedAdReady())
        return;
    m_RewardedAdSuccessCallback = std::move(successCallback);
    m_RewardedVideo->Show();
}

bool AdMobAdvertisingMicrosystem::IsInterstitialReady()
{
    return m_Interstitial && m_Interstitial->IsLoaded();
}

void AdMobAdvertisingMicrosystem::ShowInterstitial(std::function<void()> returnedToGameCallback)
{
    if (!m_Interstitial)
        return;
    m_ReturnedFromInterstitialCallback = std::move(returnedToGameCallback);
    m_Interstitial->Show();
}

void AdMobAdvertisingMicrosystem::RewardedVideo_OnAdFailedToLoad()
{
    StartRoutine(RetryRewardedRequest(WaitAfterFailures(RewardedFetchRetryTime, m_RewardedFailures++)));
}

void AdMobAdvertisingMicrosystem::RewardedVideo_OnAdOpening()
{
    MuteAllAudio();
}

void AdMobAdvertisingMicrosystem::RewardedVideo_OnAdRewarded()
{
    m_RewardReceived = true;
}

void AdMobAdvertisingMicrosystem::RewardedVideo_OnAdClosed()
{
    UnmuteAllAudio();
    RequestRewardBasedVideo();
    if (m_RewardReceived && m_RewardedAdSuccessCallback)
    {
        m_RewardReceived = false;
        // Run a copy: the callback may show the next video, which replaces the stored one while it runs.
        const std::function<void()> callback = m_RewardedAdSuccessCallback;
        callback();
    }
}

void AdMobAdvertisingMicrosystem::RewardedVideo_OnAdLeavingApplication()
{
    UnmuteAllAudio();
    RequestRewardBasedVideo();
}

void AdMobAdvertisingMicrosystem::Interstitial_OnAdClosed()
{
    UnmuteAllAudio();
    StartRoutine(RetryIntersitialRequest(InterstitialFetchRetryTime));
    if (const std::function<void()> callback = m_ReturnedFromInterstitialCallback)
        callback();
}

void AdMobAdvertisingMicrosystem::Interstitial_OnAdFailedToLoad()
{
    StartRoutine(
        RetryIntersitialRequest(WaitAfterFailures(InterstitialFetchRetryTime, m_InterstitialFailures++)));
}

void AdMobAdvertisingMicrosystem::Interstitial_OnAdLeavingApplication()
{
    UnmuteAllAudio();
    StartRoutine(RetryIntersitialRequest(InterstitialFetchRetryTime));
}

void AdMobAdvertisingMicrosystem::Interstitial_OnAdOpening()
{
    MuteAllAudio();
}

} // namespace game
