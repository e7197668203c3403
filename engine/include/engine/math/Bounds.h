#pragma once

#include "engine/math/Math.h"

namespace engine
{

/// An axis-aligned box in world space, given as its centre and half-sizes.
struct Bounds
{
    Vec3 center;
    /// Half the size along each axis.
    Vec3 extents;

    /// The corner with the smallest coordinates.
    Vec3 Min() const { return center - extents; }
    /// The corner with the largest coordinates.
    Vec3 Max() const { return center + extents; }
    /// The full size along each axis.
    Vec3 Size() const { return extents * 2.0f; }
};

} // namespace engine
