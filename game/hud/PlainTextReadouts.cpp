#include "game/hud/PlainTextReadouts.h"

#include "game/mission/LevelManager.h"

#include <algorithm>

namespace game
{

void TotalPointsTextController::ComposeValue(std::string& shown) const
{
    AppendDecimal(shown, LevelManager::Instance()->TotalPoints);
}

void HighScoreController::ComposeValue(std::string& shown) const
{
    AppendDecimal(shown, LevelManager::Instance()->HighScore);
}

void LevelTextController::ComposeValue(std::string& shown) const
{
    AppendDecimal(shown, LevelManager::Instance()->LevelNumber());
}

void GravityInfoTextController::ComposeValue(std::string& shown) const
{
    shown += LevelManager::Instance()->CurrentLevel().GravityToShow;
}

void MissionInfoTextController::ComposeValue(std::string& shown) const
{
    shown += LevelManager::Instance()->CurrentLevel().MissionName;
}

void MissionChipTextController::ComposeValue(std::string& shown) const
{
    const LevelSettings& level = LevelManager::Instance()->CurrentLevel();
    shown += level.MissionName;
    shown += "  ·  ";
    shown += level.GravityToShow;
}

void MissionYearTextController::ComposeValue(std::string& shown) const
{
    shown += LevelManager::Instance()->CurrentLevel().MissionYear;
}

void MissionMannedTextController::ComposeValue(std::string& shown) const
{
    shown += LevelManager::Instance()->CurrentLevel().MannedDescription;
}

int ProgressPercentageTextController::ShownPercentage(int percentage, int offset)
{
    // Summed in 64 bits, so a junk offset cannot overflow past the clamp.
    const long long sum = static_cast<long long>(percentage) + offset;
    return static_cast<int>(std::clamp(sum, 0LL, 100LL));
}

void ProgressPercentageTextController::ComposeValue(std::string& shown) const
{
    AppendDecimal(shown, ShownPercentage(LevelManager::Instance()->PercentageForRestart(), ValueOffset));
    shown += '%';
}

} // namespace game
