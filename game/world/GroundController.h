#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game
{

/// The planet's ground beside the landing pad, and the space above it that the level is built for.
/// Touching this ground is a crash, as touching a ground obstacle is; so is leaving that space, past the
/// ground's ends or far below its surface, so that no attempt can go on for ever.
class GroundController : public engine::ComponentOf<GroundController>
{
public:
    /// World x of the ground's left and right ends.
    float LeftEnd = -1000.0f;
    float RightEnd = 1000.0f;
    /// World height below which the lander has left the level through its ground.
    float LowestHeight = -20.0f;

protected:
    void OnFixedStep() override;
    void OnContact(const engine::Contact& contact) override;

private:
    /// A lander at this world position is still in the space above the ground.
    bool Covers(engine::Vec3 position) const;
};

} // namespace game
