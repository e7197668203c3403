#pragma once

#include "engine/core/Component.h"
#include "engine/time/Routine.h"
#include "game/loading/LoadingTask.h"
#include "game/services/RemoteConfigValue.h"
#include "game/services/ServiceContext.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game
{

/// The one place the game reads its remote tuning values. Every getter asks the live manager's tuning
/// client afresh (a newly activated fetch counts from the next read) and falls back to a safe default
/// when there is no manager or client, or when its value is not a number of the asked kind or lies
/// outside the range the game can use (with one warning per such value and client).
///
/// The live manager also keeps the remote values fresh: after the service's dependency check it registers
/// the defaults, fetches, activates what a successful fetch brought, and fetches again 600 s of game time
/// after every fetch has ended, so the cycle stands still while the game is paused (time scale 0).
class FirebaseRemoteConfigManager : public engine::ComponentOf<FirebaseRemoteConfigManager>
{
public:
    FirebaseRemoteConfigManager() = default;
    /// Reads tuning from `services.tuning` and keeps `services.remoteConfig` fresh.
    explicit FirebaseRemoteConfigManager(const ServiceContext& services);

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

    /// Reads tuning from another client from now on; what was warned of the last one may warn again.
    void UseTuning(std::weak_ptr<RemoteConfigClient> tuning);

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

    /// The live manager's value for the key, or none.
    static std::optional<RemoteConfigValue> LookUp(std::string_view keyName);
    /// Logs an unusable value once per client: the getters are read every frame.
    static void WarnOnce(std::string_view keyName, const std::string& text, const std::string& why,
                         const std::string& safeDefault);

    static inline engine::Ref<FirebaseRemoteConfigManager> s_Instance;
    std::weak_ptr<RemoteConfigClient> m_Tuning;
    std::weak_ptr<HttpRemoteConfig> m_Service;
    /// The unusable values already warned of, by key.
    std::map<std::string, std::string, std::less<>> m_Warned;
    /// Completed by the end of the first fetch, or at once when the service cannot be used.
    std::shared_ptr<LoadingTask> m_LoadingTask;
};

} // namespace game
