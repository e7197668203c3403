#pragma once

#include "game/hud/FollowingAwardText.h"

namespace game
{

/// The bonus-point text: it only shows the award that the lander added when the bonus was collected.
class BonusPointsTextController : public engine::ComponentOf<BonusPointsTextController, FollowingAwardText>
{
public:
    BonusPointsTextController();
};

} // namespace game
