#include "game/services/DebugAdvertisingMicrosystem.h"

#include "engine/platform/Log.h"

namespace game
{
namespace
{
// Real time, so the reward also arrives while the game stands still behind the retry proposal.
engine::Routine GrantRewardLater(std::function<void()> successCallback)
{
    co_await engine::WaitForRealSeconds(DebugAdvertisingMicrosystem::RewardDelaySeconds);
    if (successCallback)
        successCallback();
}
} // namespace

void DebugAdvertisingMicrosystem::Initialize()
{
    engine::Log::Info("ADs debug: Initialized");
}

void DebugAdvertisingMicrosystem::Deinitialize()
{
    engine::Log::Info("ADs debug: Deinitialized");
}

void DebugAdvertisingMicrosystem::ShowInterstitial(std::function<void()> returnedToGameCallback)
{
    engine::Log::Info("ADs debug: Interstitial shown.");
    if (returnedToGameCallback)
        returnedToGameCallback();
}

void DebugAdvertisingMicrosystem::ShowRewardedAd(std::function<void()> successCallback)
{
    engine::Log::Info("ADs debug: Rewarded Ad shown.");
    StartRoutine(GrantRewardLater(std::move(successCallback)));
}

} // namespace game
