#pragma once

#include "engine/core/Component.h"

#include <map>
#include <string>
#include <string_view>

namespace game
{

/// The one place the game reads its remote tuning values. Every getter asks the current remote
/// configuration client afresh (a newly activated fetch counts from the next read) and falls back to a
/// safe default when the client is missing or its value is not a number of the asked kind. The getters
/// need no instance, so they also answer before the manager exists.
class FirebaseRemoteConfigManager : public engine::ComponentOf<FirebaseRemoteConfigManager>
{
public:
    /// The live manager, or nullptr.
    static FirebaseRemoteConfigManager* Instance() { return s_Instance.Get(); }

    static float CurrentGameplaySpeed() { return GetFloat("gameplay_speed", 1.0f); }
    static float CurrentLevelHeightModifier() { return GetFloat("level_height_modifier", 1.0f); }
    static int CurrentLoweringMinRetries() { return GetInt("lowering_min_retries", 1000); }
    static float CurrentLoweringFactor() { return GetFloat("lowering_min_factor", 1.0f); }
    static float FreefallTimeModifier() { return GetFloat("freefall_time", 1.0f); }
    static int RewardedAdsMinimumPercentage() { return GetInt("rewardedads_min_percentage", 1000); }
    static int LevelToRate() { return GetInt("level_to_rate", 1000); }
    static int TimeBetweenAds() { return GetInt("time_between_ads", 25); }

    /// The defaults registered with the client, as text: what each key answers before a fetch.
    static const std::map<std::string, std::string>& RegisteredDefaults();

protected:
    void OnCreate() override;

private:
    /// The value as a 64-bit integer cut to its low 32 bits, or the safe default on any failure.
    static int GetInt(std::string_view keyName, int safeDefault);
    /// The value as a double rounded to float, or the safe default on any failure.
    static float GetFloat(std::string_view keyName, float safeDefault);

    static inline engine::Ref<FirebaseRemoteConfigManager> s_Instance;
};

} // namespace game
