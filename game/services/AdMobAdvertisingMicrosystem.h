#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/services/IAdvertisingProvider.h"
#include "game/services/ads/AdFetcher.h"
#include "game/services/ads/AdNetwork.h"
#include "game/services/ads/FullScreenAd.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game
{

/// The advertising provider on the game's ad network client. It keeps one interstitial and one rewarded
/// video loaded, retries a failed load after a wait in game time, loads the next advert once one has
/// been shown, silences the game's audio while an advert is on screen, and runs the manager's callbacks:
/// for a rewarded video only when the player earned the reward. The manager initialises it.
class AdMobAdvertisingMicrosystem : public engine::ComponentOf<AdMobAdvertisingMicrosystem>,
                                    public IAdvertisingProvider
{
public:
    AdMobAdvertisingMicrosystem() = default;
    /// Copies the settings; the copy starts with no adverts of its own.
    AdMobAdvertisingMicrosystem(const AdMobAdvertisingMicrosystem& other);

    /// The app and its ad units with the ad network, per platform; the game is built for Android, so
    /// only the Android identifiers are read.
    std::string AndroidAppIdentifier;
    std::string IOSAppIdentifier;
    std::string AndroidInterstitialIdentifier;
    std::string IOSInterstitialIdentifier;
    std::string AndroidRewardedIdentifier;
    std::string IOSRewardedIdentifier;
    /// Game seconds before an interstitial is loaded again; after failed loads in a row the wait doubles
    /// with each, up to kLongestRetryWait.
    float InterstitialFetchRetryTime = 3.0f;
    /// Game seconds before a rewarded video is loaded again after a failed load; it doubles likewise.
    float RewardedFetchRetryTime = 3.0f;
    /// The longest wait between failed loads, in game seconds: a server that is down is asked every few
    /// minutes, not every few seconds for as long as the game runs.
    static constexpr double kLongestRetryWait = 240.0;
    /// Where the adverts come from: an ad server, or the house adverts. Set by the scene.
    std::shared_ptr<AdFetcher> Fetcher;
    /// What puts the advert screen's texts into the player's language. Set by the scene.
    AdTextTranslation TextTranslation;

    void Initialize() override;
    void Deinitialize() override {}
    bool IsInterstitialReady() override;
    void ShowInterstitial(std::function<void()> returnedToGameCallback) override;
    bool IsRewardedAdReady() override;
    void ShowRewardedAd(std::function<void()> successCallback) override;

    /// The interstitial currently loading, loaded or shown, or nullptr.
    FullScreenAd* Interstitial() const { return m_Interstitial.get(); }
    /// The client's rewarded video, or nullptr before initialisation.
    FullScreenAd* RewardedVideo() const { return m_RewardedVideo.get(); }

private:
    using Handler = void (AdMobAdvertisingMicrosystem::*)();

    void RequestInterstitial();
    void RequestRewardBasedVideo();
    engine::Routine RetryIntersitialRequest(double seconds);
    engine::Routine RetryRewardedRequest(double seconds);
    /// Subscribes a handler that reaches this provider only while it lives.
    engine::SubscriptionId Attach(engine::Event<>& event, Handler handler);

    void RewardedVideo_OnAdLoaded() { m_RewardedFailures = 0; }
    void RewardedVideo_OnAdFailedToLoad();
    void RewardedVideo_OnAdOpening();
    void RewardedVideo_OnAdStarted() {}
    void RewardedVideo_OnAdRewarded();
    void RewardedVideo_OnAdClosed();
    void RewardedVideo_OnAdLeavingApplication();

    void Interstitial_OnAdClosed();
    void Interstitial_OnAdFailedToLoad();
    void Interstitial_OnAdLeavingApplication();
    void Interstitial_OnAdLoaded() { m_InterstitialFailures = 0; }
    void Interstitial_OnAdOpening();

    std::shared_ptr<AdNetwork> m_Network;
    std::shared_ptr<FullScreenAd> m_Interstitial;
    // What RequestInterstitial detaches from the old interstitial before it goes.
    std::vector<std::pair<engine::Event<>*, engine::SubscriptionId>> m_InterstitialHandlers;
    std::shared_ptr<FullScreenAd> m_RewardedVideo;
    std::function<void()> m_RewardedAdSuccessCallback;
    std::function<void()> m_ReturnedFromInterstitialCallback;
    bool m_RewardReceived = false;
    // Failed loads in a row, for the growing wait.
    int m_RewardedFailures = 0;
    int m_InterstitialFailures = 0;
};

} // namespace game
