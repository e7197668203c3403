#pragma once

#include "engine/Math.h"

#include <cstdint>
#include <vector>

namespace engine
{

/// Triangles in an object's local space, as a model's collision shape.
struct Mesh
{
    std::vector<Vec3> vertices;
    /// Three indices into vertices per triangle.
    std::vector<std::uint32_t> triangles;
};

} // namespace engine
