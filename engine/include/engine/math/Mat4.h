#pragma once

#include "engine/math/Math.h"

#include <array>

namespace engine
{

/// A 4×4 matrix for placing and projecting points, stored column by column as the GPU reads it.
struct Mat4
{
    /// Element (row, column) is m[column * 4 + row].
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Mat4 Identity() { return {}; }
    /// Scale first, then rotation, then translation, as a transform places its object.
    static Mat4 TranslationRotationScale(Vec3 translation, Quat rotation, Vec3 scale);
    /// Perspective projection of view space (x right, y up, z forward) to clip space, depth -1 at near and
    /// 1 at far; vertical field of view in degrees.
    static Mat4 Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane);
    /// Maps the pixel rectangle 0..width × 0..height to clip space, for drawing on the screen.
    static Mat4 PixelOrtho(float width, float height);

    float At(int row, int column) const { return m[column * 4 + row]; }
    /// The point with w = 1 through this matrix (no perspective division).
    Vec3 TransformPoint(Vec3 point) const;

    friend Mat4 operator*(const Mat4& a, const Mat4& b);
};

} // namespace engine
