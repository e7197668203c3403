#pragma once

#include "engine/math/Math.h"
#include "game/hud/StillAwardText.h"

namespace game
{

/// The text of a destroyed rock, put once at the rock's height.
class BoostTextController : public engine::ComponentOf<BoostTextController, StillAwardText>
{
public:
    engine::Vec2 CollisionOffset{0.0f, 0.0f};

    void Initialize(engine::Vec3 positionToFollow, engine::Canvas& parentCanvas);
};

} // namespace game
