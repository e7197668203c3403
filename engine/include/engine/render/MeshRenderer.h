#pragma once

#include "engine/core/Component.h"
#include "engine/geometry/Mesh.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

#include <memory>

namespace engine
{

/// Draws a mesh placed by its object's transform with a material. The mesh is read as fixed once handed
/// over: to change the shape, hand over a new mesh. A disabled renderer, or one without a mesh, shows
/// nothing; without a material it draws with the built-in "Unlit".
class MeshRenderer : public ComponentOf<MeshRenderer>
{
public:
    std::shared_ptr<const Mesh> SharedMesh;
    /// Shared with every renderer that holds the same pointer.
    std::shared_ptr<Material> SharedMaterial;
    /// Among transparent surfaces, higher orders are drawn over lower ones.
    int SortingOrder = 0;
    /// Kept for the scene's settings; this renderer draws no shadows.
    bool CastShadows = true;
    /// Kept for the scene's settings; this renderer draws no shadows.
    bool ReceiveShadows = true;
    /// Kept for the scene's settings; nothing is culled by occluders.
    bool DynamicOcclusion = true;

    /// The world-space box around the placed mesh; an empty box at the object's position without a mesh.
    Bounds WorldBounds() const;
};

} // namespace engine
