#pragma once

#include <functional>

namespace game
{

/// A source of adverts that the advertising manager can use: a component on the manager's object.
/// A provider may keep a callback until it calls it, and calls it on the main thread.
class IAdvertisingProvider
{
public:
    virtual ~IAdvertisingProvider() = default;

    /// Starts the provider up; the manager calls it once.
    virtual void Initialize() = 0;
    /// Shuts the provider down.
    virtual void Deinitialize() = 0;
    /// Whether an interstitial can be shown now.
    virtual bool IsInterstitialReady() = 0;
    /// Shows an interstitial; calls the callback (when given) once the player is back in the game.
    virtual void ShowInterstitial(std::function<void()> returnedToGameCallback) = 0;
    /// Whether a rewarded video can be shown now.
    virtual bool IsRewardedAdReady() = 0;
    /// Shows a rewarded video; calls the callback after it, and only if the player earned the reward.
    virtual void ShowRewardedAd(std::function<void()> successCallback) = 0;

protected:
    IAdvertisingProvider() = default;
    IAdvertisingProvider(const IAdvertisingProvider&) = default;
    IAdvertisingProvider& operator=(const IAdvertisingProvider&) = default;
};

} // namespace game
