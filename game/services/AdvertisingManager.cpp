#include "game/services/AdvertisingManager.h"

#include "engine/runtime/Engine.h"
#include "engine/runtime/PersistentSingleton.h"

namespace game
{

void AdvertisingManager::OnCreate()
{
    if (!engine::ClaimPersistentSingleton(s_Instance, *this, engine::DuplicateRemoval::Object))
        return;
}

void AdvertisingManager::OnFirstFrame()
{
    std::vector<engine::Ref<engine::Component>> providers;
    for (const auto& component : Owner().Components())
        if (dynamic_cast<IAdvertisingProvider*>(component.get()) && !component->IsPendingRemoval())
            providers.emplace_back(component.get());
    m_AdvertisingProviders = std::move(providers);
    for (IAdvertisingProvider* provider : LiveProviders())
        provider->Initialize();
}

std::vector<IAdvertisingProvider*> AdvertisingManager::LiveProviders() const
{
    std::vector<IAdvertisingProvider*> live;
    if (!m_AdvertisingProviders)
        return live;
    for (const auto& ref : *m_AdvertisingProviders)
        if (engine::Component* component = ref.Get(); component && !component->IsPendingRemoval())
            live.push_back(dynamic_cast<IAdvertisingProvider*>(component));
    return live;
}

IAdvertisingProvider* AdvertisingManager::FirstReady(ReadyQuery isReady) const
{
    for (IAdvertisingProvider* provider : LiveProviders())
        if ((provider->*isReady)())
            return provider;
    return nullptr;
}

std::function<void()> AdvertisingManager::CallbackTo(void (AdvertisingManager::*handler)())
{
    return [manager = engine::Ref<AdvertisingManager>(this), handler]
    {
        if (AdvertisingManager* live = manager.Get())
            (live->*handler)();
    };
}

bool AdvertisingManager::TryShowingRewardedAd(std::function<void()> successCallback)
{
    IAdvertisingProvider* provider = FirstReady(&IAdvertisingProvider::IsRewardedAdReady);
    if (!provider)
        return false;
    m_ActionForCurrentRewardedAd = std::move(successCallback);
    OnAdShown.Invoke(AdKind::RewardedVideo);
    provider->ShowRewardedAd(CallbackTo(&AdvertisingManager::OnReturnFromRewardedAd));
    return true;
}

bool AdvertisingManager::IsRewardedVideoAvailable()
{
    return FirstReady(&IAdvertisingProvider::IsRewardedAdReady) != nullptr;
}

bool AdvertisingManager::TryShowingInterstitial()
{
    IAdvertisingProvider* provider = FirstReady(&IAdvertisingProvider::IsInterstitialReady);
    if (!provider)
        return false;
    OnAdShown.Invoke(AdKind::Interstitial);
    provider->ShowInterstitial(CallbackTo(&AdvertisingManager::OnReturnFromInterstitial));
    return true;
}

void AdvertisingManager::OnReturnFromRewardedAd()
{
    // Run a copy: the callback may start the next video, which replaces the stored one while it runs.
    if (const std::function<void()> action = m_ActionForCurrentRewardedAd)
        action();
}

void AdvertisingManager::OnReturnFromInterstitial() {}

} // namespace game
