#include "game/mission/LevelSettings.h"

#include "game/mission/LevelManager.h"
#include "game/services/FirebaseRemoteConfigManager.h"

namespace game
{
namespace
{
// A remote factor of zero or below would start every attempt at or under the ground; such a value is
// junk, and the neutral factor stands in for it.
float UsableFactor(float factor)
{
    return factor > 0.0f ? factor : 1.0f;
}
} // namespace

float LevelSettings::LanderHeightAdjustedByConfig() const
{
    using Tuning = FirebaseRemoteConfigManager;
    float height = LanderHeight * UsableFactor(Tuning::CurrentLevelHeightModifier());
    const LevelManager* levels = LevelManager::Instance();
    if (levels && levels->RetriesAfterLastSuccess() >= Tuning::CurrentLoweringMinRetries())
        height *= UsableFactor(Tuning::CurrentLoweringFactor());
    return height;
}

} // namespace game
