#include "game/hud/BonusPointsTextController.h"

namespace game
{

BonusPointsTextController::BonusPointsTextController()
{
    TimeToLive = 1.25f;
    HiddenTime = 0.25f;
    CollisionOffset = {160.0f, 0.0f};
    ShowingDuration = 1.0f;
}

} // namespace game
