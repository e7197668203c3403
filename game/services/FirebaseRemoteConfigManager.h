#pragma once

#include "engine/core/Component.h"
#include "engine/time/Routine.h"
#include "game/loading/LoadingTask.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game
{

/// The one place the game reads its remote tuning values. Every getter asks the current remote
/// configuration client afresh (a newly activated fetch counts from the next read) and falls back to a
/// safe default when the client is missing, or when its value is not a number of the asked kind or lies
/// outside the range the game can use (with one warning per such value). The getters need no instance,
/// so they also answer before the manager exists.
///
/// The live manager also keeps the remote values fresh: after the service's dependency check it registers
/// the defaults, fetches, activates what a successful fetch brought, and fetches again 600 s of game time
/// after every fetch has ended, so the cycle stands still while the game is paused (time scale 0).
class FirebaseRemoteConfigManager : public engine::ComponentOf<FirebaseRemoteConfigManager>
{
public:
    /// The live manager, or nullptr.
    static FirebaseRemoteConfigManager* Instance() { return s_Instance.Get(); }

    static float CurrentGameplaySpeed();
    static float CurrentLevelHeightModifier();
    static int CurrentLoweringMinRetries();
    static float CurrentLoweringFactor();
    static float FreefallTimeModifier();
    static int RewardedAdsMinimumPercentage();
    static int LevelToRate();
    static int TimeBetweenAds();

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

    /// Inclusive bounds of the values the game can use for a key.
    template <class T> struct Range
    {
        T lowest;
        T highest;
    };

    /// The value as an integer within the range, or the safe default on any failure.
    static int GetInt(std::string_view keyName, int safeDefault, Range<std::int64_t> range);
    /// The value as a double rounded to float, within the range, or the safe default on any failure.
    static float GetFloat(std::string_view keyName, float safeDefault, Range<double> range);

    static inline engine::Ref<FirebaseRemoteConfigManager> s_Instance;
    /// Completed by the end of the first fetch, or at once when the service cannot be used.
    std::shared_ptr<LoadingTask> m_LoadingTask;
};

} // namespace game
