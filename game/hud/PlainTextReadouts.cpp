#include "game/hud/PlainTextReadouts.h"

#include "game/mission/LevelManager.h"

#include <algorithm>

namespace game
{

int TotalPointsTextController::CountToward(int shown, int points, float realSeconds)
{
    if (points < shown || points - shown < CountedJump)
        return points;
    // The gap closes by a share of itself per frame, then the last stretch snaps: about half a second.
    constexpr float kClosingPerSecond = 6.0f;
    const float share = std::clamp(realSeconds * kClosingPerSecond, 0.0f, 1.0f);
    const int step = std::max(1, static_cast<int>(static_cast<float>(points - shown) * share));
    const int next = shown + step;
    return points - next < CountedJump / 20 ? points : next;
}

void TotalPointsTextController::OnFrame()
{
    if (const LevelManager* levels = LevelManager::Instance())
        m_Counted = CountToward(m_Counted, levels->TotalPoints, levels->UnscaledDeltaTime());
    BaseTextController::OnFrame();
}

void TotalPointsTextController::ComposeValue(std::string& shown) const
{
    AppendDecimal(shown, m_Counted);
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
