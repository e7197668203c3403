#pragma once

#include "engine/core/Component.h"
#include "game/services/IAdvertisingProvider.h"

namespace game
{

/// An advertising provider for development: shows nothing, logs what it would show, always has an advert
/// ready and always grants the reward, one second of real time after the video was asked for.
class DebugAdvertisingMicrosystem : public engine::ComponentOf<DebugAdvertisingMicrosystem>,
                                    public IAdvertisingProvider
{
public:
    /// Real seconds between showing a rewarded video and granting its reward.
    static constexpr double RewardDelaySeconds = 1.0;

    void Initialize() override;
    void Deinitialize() override;
    bool IsInterstitialReady() override { return true; }
    void ShowInterstitial(std::function<void()> returnedToGameCallback) override;
    bool IsRewardedAdReady() override { return true; }
    void ShowRewardedAd(std::function<void()> successCallback) override;
};

} // namespace game
