#pragma once

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"

namespace engine
{

/// A box, seen in the plane as the outline of its corners after the object's rotation and scale.
class BoxCollider final : public ComponentOf<BoxCollider, Collider>
{
public:
    /// Centre in the object's local space.
    Vec3 Center() const { return m_Center; }
    void SetCenter(Vec3 center);
    /// Full size along the object's local axes; (1, 1, 1) by default.
    Vec3 Size() const { return m_Size; }
    void SetSize(Vec3 size);

private:
    void AppendShapes(detail::ShapeBuilder& builder) const override;

    Vec3 m_Center;
    Vec3 m_Size{1.0f, 1.0f, 1.0f};
};

} // namespace engine
