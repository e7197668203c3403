#pragma once

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"

namespace engine
{

/// A ball, seen in the plane as a circle. Its radius grows with the larger of the object's x and y scale.
class SphereCollider final : public ComponentOf<SphereCollider, Collider>
{
public:
    /// Centre in the object's local space.
    Vec3 Center() const { return m_Center; }
    void SetCenter(Vec3 center);
    /// Radius in the object's local units; 0.5 by default.
    float Radius() const { return m_Radius; }
    void SetRadius(float radius);

private:
    void AppendShapes(detail::ShapeBuilder& builder) const override;

    Vec3 m_Center;
    float m_Radius = 0.5f;
};

} // namespace engine
