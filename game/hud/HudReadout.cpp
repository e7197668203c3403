#include "game/hud/HudReadout.h"

#include "engine/ui/Text.h"
#include "game/mission/LevelManager.h"

#include <string>

namespace game
{

void HudReadout::OnFrame()
{
    const LevelManager* levels = LevelManager::Instance();
    if (!levels)
        return;
    // Texts are made only when what they show changes: formatting them every frame would allocate.
    const Shown now{levels->TotalPoints, levels->HighScore, levels->CurrentLevelIndex()};
    if (m_Shown && *m_Shown == now)
        return;
    m_Shown = now;
    if (engine::Text* points = PointsText.Get())
        points->SetText(std::to_string(levels->TotalPoints));
    if (engine::Text* best = HighScoreText.Get())
        best->SetText(std::to_string(levels->HighScore));
    const LevelSettings& level = levels->CurrentLevel();
    if (engine::Text* mission = MissionText.Get())
        mission->SetText(std::to_string(levels->LevelNumber()) + ". " + level.MissionName + " (" +
                         level.MissionYear + ")");
    if (engine::Text* kind = MissionKindText.Get())
        kind->SetText(level.MannedDescription);
    if (engine::Text* gravity = GravityText.Get())
        gravity->SetText(level.GravityToShow);
}

} // namespace game
