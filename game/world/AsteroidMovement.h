#pragma once

#include "engine/core/Component.h"

namespace game
{

/// A constant drift of an obstacle along its own axes, in game time.
class AsteroidMovement : public engine::ComponentOf<AsteroidMovement>
{
public:
    /// Units per second along the object's own x axis.
    float MovementX = 0.0f;
    /// Units per second along the object's own y axis.
    float MovementY = 0.0f;

protected:
    void OnFrame() override;
};

} // namespace game
