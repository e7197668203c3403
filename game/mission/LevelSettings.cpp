#include "mission/LevelSettings.h"

#include "mission/LevelManager.h"
#include "services/FirebaseRemoteConfigManager.h"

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
