#pragma once

#include "engine/geometry/Mesh.h"
#include "engine/math/Math.h"

#include <span>

namespace engine
{

/// A rectangle centred on the origin in the x-y plane, texture coordinates 0..1 from its bottom-left.
Mesh BuildQuadMesh(float width, float height);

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
