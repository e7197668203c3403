#include "game/hud/GoodLandingController.h"

#include "game/hud/AwardWords.h"
#include "game/mission/LevelManager.h"

#include <string>

namespace game
{

void GoodLandingController::Initialize(engine::Canvas& parentCanvas)
{
    const LevelManager* levels = LevelManager::Instance();
    if (!levels)
        return;
    const std::string points = std::to_string(levels->LevelNumber() * 1000);
    const bool flyby = levels->CurrentLevel().MannedDescription == "Flyby";
    Start(parentCanvas, std::string(AwardWords::Translated(flyby ? "FLYBY" : "LANDING")) + "\n+" + points);
}

} // namespace game
