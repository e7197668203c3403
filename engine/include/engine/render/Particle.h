#pragma once

#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace engine
{

/// One live particle of a particle system, as read and written by game code.
struct Particle
{
    /// In the system's object space or in the world, as the system simulates.
    Vec3 position;
    /// Units per second, in the same space as the position.
    Vec3 velocity;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    /// Width and height of its picture in world units.
    float size = 1.0f;
    /// Seconds left; a particle written back with none left is dropped.
    float remainingLifetime = 0.0f;
    /// The lifetime it was born with.
    float startLifetime = 0.0f;
};

} // namespace engine
