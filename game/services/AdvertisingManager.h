#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/services/IAdvertisingProvider.h"

#include <functional>
#include <optional>
#include <vector>

namespace game
{

/// The game's one entry point for adverts. It shows none itself: from its first frame it asks the
/// advertising providers on its own object, in component order, and uses the first that has an advert
/// ready. It survives every scene load.
class AdvertisingManager : public engine::ComponentOf<AdvertisingManager>
{
public:
    /// The kinds of advert the manager can start.
    enum class AdKind
    {
        RewardedVideo,
        Interstitial,
    };

    /// The live manager, or nullptr.
    static AdvertisingManager* Instance() { return s_Instance.Get(); }

    /// Raised each time a provider is asked to show an advert, just before it shows it.
    engine::Event<AdKind> OnAdShown;

    /// Whether the providers have been collected (from the manager's first frame on).
    bool IsStarted() const { return m_AdvertisingProviders.has_value(); }
    /// Starts a rewarded video on the first provider that has one ready and returns true; the callback
    /// then runs when a video returns with the reward earned. False, with the callback dropped, when none
    /// is ready.
    bool TryShowingRewardedAd(std::function<void()> successCallback);
    /// Whether some provider has a rewarded video ready.
    bool IsRewardedVideoAvailable();
    /// Starts an interstitial on the first provider that has one ready; false when none is.
    bool TryShowingInterstitial();

    /// What providers call when a rewarded video returns with the reward: runs the last stored callback.
    void OnReturnFromRewardedAd();
    /// What providers call when the player is back from an interstitial.
    void OnReturnFromInterstitial();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    using ReadyQuery = bool (IAdvertisingProvider::*)();

    std::vector<IAdvertisingProvider*> LiveProviders() const;
    /// The first provider, in order, for which the query says yes; later ones are not asked.
    IAdvertisingProvider* FirstReady(ReadyQuery isReady) const;
    /// A callback for a provider that reaches this manager only while it lives.
    std::function<void()> CallbackTo(void (AdvertisingManager::*handler)());

    static inline engine::Ref<AdvertisingManager> s_Instance;

    // Kept by reference: a provider removed from the object is skipped rather than called.
    std::optional<std::vector<engine::Ref<engine::Component>>> m_AdvertisingProviders;
    std::function<void()> m_ActionForCurrentRewardedAd;
};

} // namespace game
