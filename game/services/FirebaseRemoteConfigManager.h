#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace game
{

/// The one place the game reads its remote tuning values. Every getter asks the current remote
/// configuration client afresh (a newly activated fetch counts from the next read) and falls back to a
/// safe default when the client is missing, or when its value is not a number of the asked kind or lies
/// outside the range the game can use (with one warning per such value). The getters need no instance,
/// so they also answer before the manager exists.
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

    /// The defaults registered with the client, as text: what each key answers before a fetch.
    static const std::map<std::string, std::string>& RegisteredDefaults();

protected:
    void OnCreate() override;

private:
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
};

} // namespace game
