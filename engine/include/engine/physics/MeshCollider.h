#pragma once

#include "engine/geometry/Mesh.h"
#include "engine/physics/Collider.h"

#include <memory>

namespace engine
{

/// A mesh seen in the plane: the outline its triangles cover once projected onto x-y. A convex collider
/// uses the outline's convex hull; otherwise concave outlines keep their notches.
class MeshCollider final : public ComponentOf<MeshCollider, Collider>
{
public:
    /// The mesh, shared with copies of this collider; nullptr gives no shape.
    const std::shared_ptr<const Mesh>& SharedMesh() const { return m_Mesh; }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
    /// Use the convex hull of the mesh instead of its exact outline. Off by default.
    bool Convex() const { return m_Convex; }
    void SetConvex(bool convex);

private:
    void AppendShapes(detail::ShapeBuilder& builder) const override;
    void AppendOutline(detail::ShapeBuilder& builder) const;

    std::shared_ptr<const Mesh> m_Mesh;
    bool m_Convex = false;
};

} // namespace engine
