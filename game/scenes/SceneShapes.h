#pragma once

#include "engine/geometry/Mesh.h"

#include <memory>

namespace game
{

/// A flat rectangle centred on the origin, as a collision mesh.
std::shared_ptr<const engine::Mesh> RectangleMesh(float width, float height);
/// A flat regular polygon centred on the origin, as a collision mesh (rocks).
std::shared_ptr<const engine::Mesh> RegularPolygonMesh(float radius, int sides);

} // namespace game
