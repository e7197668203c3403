#pragma once

#include "engine/math/Color.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace engine
{

/// Triangles in an object's local space: a model's collision shape and, with the optional texture
/// coordinates and colours, what a mesh renderer draws.
struct Mesh
{
    std::vector<Vec3> vertices;
    /// Three indices into vertices per triangle.
    std::vector<std::uint32_t> triangles;
    /// Texture coordinates per vertex (0..1, v up), or empty for none.
    std::vector<Vec2> uvs = {};
    /// Colour per vertex, or empty for white.
    std::vector<Color> colors = {};
};

} // namespace engine
