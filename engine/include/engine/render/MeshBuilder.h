#pragma once

#include "engine/geometry/Mesh.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

#include <span>

namespace engine
{

/// A rectangle centred on the origin in the x-y plane, texture coordinates 0..1 from its bottom-left.
Mesh BuildQuadMesh(float width, float height);

/// A colour at a share of a height, from its top (0) to its bottom (1).
struct GradientStop
{
    float fromTop = 0.0f;
    Color color;
};

/// The rectangle of BuildQuadMesh whose vertex colours run through the stops from top to bottom, held
/// before the first and after the last: a row of vertices per stop, so that any shader with vertex
/// colours draws the gradient by interpolation alone. Stops are taken in the order given, each at least
/// as far down as the one before and within 0..1.
Mesh BuildGradientQuadMesh(float width, float height, std::span<const GradientStop> stops);

/// A band between two lines of the x-y plane with the same number of points (at least two each): u runs
/// 0..1 along the upper line by its length, v is 1 on the upper line and 0 on the lower. Lines of
/// different lengths or fewer than two points give an empty mesh.
Mesh BuildStripMesh(std::span<const Vec2> upper, std::span<const Vec2> lower);

/// A closed outline of the x-y plane (either winding, not crossing itself) made solid along z: a front
/// face at z = -depth/2 (towards a camera looking along +z), a back face at +depth/2 and the side walls.
/// The faces take texture coordinates from the outline's bounding box, the walls run u along the outline
/// and v from front (0) to back (1). Fewer than three points give an empty mesh.
Mesh BuildExtrudedOutlineMesh(std::span<const Vec2> outline, float depth);

} // namespace engine
