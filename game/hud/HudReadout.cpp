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
    if (engine::Text* points = PointsText.Get())
        points->SetText(std::to_string(levels->TotalPoints));
    if (engine::Text* best = HighScoreText.Get())
        best->SetText("BEST " + std::to_string(levels->HighScore));
    if (engine::Text* mission = MissionText.Get())
    {
        const LevelSettings& level = levels->CurrentLevel();
        mission->SetText(std::to_string(levels->LevelNumber()) + ". " + level.MissionName + " (" +
                         level.MissionYear + ")\n" + level.MannedDescription + " · " + level.GravityToShow);
    }
}

} // namespace game
