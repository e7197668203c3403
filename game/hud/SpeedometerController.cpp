#include "game/hud/SpeedometerController.h"

#include "engine/core/GameObject.h"
#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"

#include <algorithm>
#include <cmath>

namespace game
{

float SpeedometerController::NeedleAngle(float speed, float collisionSpeed) const
{
    // A level without a collision speed would divide by zero: any motion is then past it.
    const float t = collisionSpeed > 0.0f ? std::fabs(speed) / collisionSpeed : (speed != 0.0f ? 1e6f : 0.0f);
    const float angle = AngleForZero + (AngleForCollision - AngleForZero) * t;
    return std::max(angle, MaxAngle);
}

void SpeedometerController::OnFrame()
{
    const LanderController* lander = LanderController::Instance();
    const LevelManager* levels = LevelManager::Instance();
    if (!lander || !levels)
        return;
    // On the menu's lander, which stands still, and on a landed one the dial reads nothing.
    const bool atRest = levels->InPlanetDemoMode() || lander->IsLanded;
    const float speed = atRest ? 0.0f : lander->CurrentVelocity;
    const float angle = NeedleAngle(speed, levels->CurrentLevel().CollisionSpeed);
    Owner().GetTransform().SetLocalRotation(engine::Quat::AngleAxis(angle, {0.0f, 0.0f, 1.0f}));
}

} // namespace game
