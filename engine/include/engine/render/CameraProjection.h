#pragma once

#include "engine/math/Mat4.h"
#include "engine/math/Math.h"

namespace engine
{

/// A perspective camera's placement and lens, with the conversions between world and viewport. The camera
/// looks along its local +z with +y up; viewport x and y run from 0 at the bottom-left to 1 at the top-right.
struct CameraProjection
{
    Vec3 position;
    Quat rotation;
    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    /// Width over height of the picture.
    float aspect = 1.0f;
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;

    /// World to view space (x right, y up, z forward).
    Mat4 ViewMatrix() const;
    /// View space to clip space.
    Mat4 ProjectionMatrix() const;
    /// Depth of a world point along the viewing direction: positive in front of the camera.
    float Depth(Vec3 worldPoint) const;
    /// Viewport position of a world point; z is its depth. A point in the camera's own plane (depth 0)
    /// has no image and gives the viewport centre.
    Vec3 WorldToViewport(Vec3 worldPoint) const;
    /// The world point seen at viewport (x, y) at depth z: the inverse of WorldToViewport.
    Vec3 ViewportToWorld(Vec3 viewportPoint) const;
};

} // namespace engine
