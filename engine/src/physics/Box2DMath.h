#pragma once

// Vectors between the engine and Box2D, and the check that a position can be handed to Box2D at all.
#include "engine/math/Math.h"

#include <box2d/box2d.h>

#include <cmath>

namespace engine::detail
{

inline b2Vec2 ToBox2D(Vec2 value)
{
    return {value.x, value.y};
}

inline Vec2 FromBox2D(const b2Vec2& value)
{
    return {value.x, value.y};
}

/// Box2D asserts on, or silently spreads, positions that are not finite numbers.
inline bool IsFinite(Vec3 value)
{
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}

} // namespace engine::detail
