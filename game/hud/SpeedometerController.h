#pragma once

#include "engine/core/Component.h"

namespace game
{

/// Turns its object, the speedometer's needle, by the lander's speed: AngleForZero at rest,
/// AngleForCollision at the level's collision speed, never past MaxAngle. Degrees about the local z axis.
class SpeedometerController : public engine::ComponentOf<SpeedometerController>
{
public:
    float AngleForZero = 90.0f;
    float AngleForCollision = -30.0f;
    float MaxAngle = -90.0f;

    /// The needle's angle for a speed against a collision speed.
    float NeedleAngle(float speed, float collisionSpeed) const;

protected:
    void OnFrame() override;
};

} // namespace game
