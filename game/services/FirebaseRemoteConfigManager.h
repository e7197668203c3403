#pragma once

#include "engine/core/Component.h"
#include "engine/time/Routine.h"
#include "game/loading/LoadingTask.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game
{

/// The one place the game reads its remote tuning values. Every getter asks the current remote
/// configuration client afresh (a newly activated fetch counts from the next read) and falls back to a
/// safe default when the client is missing or its value is not a number of the asked kind. The getters
/// need no instance, so they also answer before the manager exists.
///
/// The live manager also keeps the remote values fresh: after the service's dependency check it registers
/// the defaults, fetches, activates what a successful fetch brought, and fetches again 600 s of game time
/// after every fetch has ended, so the cycle stands still while the game is paused (time scale 0).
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

    /// The defaults registered with the client, as text (doubles with a decimal point), in the order they
    /// are registered: what each key answers before a fetch.
    static const std::vector<std::pair<std::string, std::string>>& RegisteredDefaults();

    /// How old a fetched document may be before a fetch asks the server again.
    static constexpr double kFetchCacheExpirationSeconds = 10 * 60;
    /// The wait between the end of a fetch and the next, in minutes of game time.
    static constexpr int kRefetchMinutes = 10;

protected:
    void OnCreate() override;

private:
    void InitializeOnAwake();
    void InitializeFirebase();
    void FetchDataAsync();
    void FetchComplete();
    engine::Routine FetchDataAfterSomeTime(int minutes);

    /// The value as a 64-bit integer cut to its low 32 bits, or the safe default on any failure.
    static int GetInt(std::string_view keyName, int safeDefault);
    /// The value as a double rounded to float, or the safe default on any failure.
    static float GetFloat(std::string_view keyName, float safeDefault);

    static inline engine::Ref<FirebaseRemoteConfigManager> s_Instance;
    /// Completed by the end of the first fetch, or at once when the service cannot be used.
    std::shared_ptr<LoadingTask> m_LoadingTask;
};

} // namespace game
