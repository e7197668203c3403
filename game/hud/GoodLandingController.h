#pragma once

#include "game/hud/StillAwardText.h"

namespace game
{

/// The landing (or flyby) text with the landing award, where the template's layout puts it.
class GoodLandingController : public engine::ComponentOf<GoodLandingController, StillAwardText>
{
public:
    void Initialize(engine::Canvas& parentCanvas);
};

} // namespace game
