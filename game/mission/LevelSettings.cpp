/*
 * Scales LanderHeight by a configured modifier, then by a lowering factor once the retries since
 * the last success reach a configured minimum; without a LevelManager the lowering is skipped.
 */
#include "game/mission/LevelSettings.h"

#include "game/mission/LevelManager.h"
#include "game/services/FirebaseRemoteConfigManager.h"

namespace game
{

float LevelSettings::LanderHeightAdjustedByConfig() const
{
    using Tuning = FirebaseRemoteConfigManager;
    float height = LanderHeight * Tuning::CurrentLevelHeightModifier();
    const LevelManager* levels = LevelManager::Instance();
    if (levels && levels->RetriesAfterLastSuccess() >= Tuning::CurrentLoweringMinRetries())
        height *= Tuning::CurrentLoweringFactor();
    return height;
}

} // namespace game
