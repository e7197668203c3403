#include "engine/physics/BoxCollider.h"

#include "ShapeBuilder.h"

#include <array>

namespace engine
{

void BoxCollider::SetCenter(Vec3 center)
{
    m_Center = center;
    MarkShapeChanged();
}

void BoxCollider::SetSize(Vec3 size)
{
    m_Size = size;
    MarkShapeChanged();
}

void BoxCollider::AppendShapes(detail::ShapeBuilder& builder) const
{
    // All eight corners: a box turned about x or y still casts its full outline onto the plane.
    const Vec3 half = m_Size * 0.5f;
    std::array<Vec2, 8> corners;
    for (int i = 0; i < 8; ++i)
    {
        const Vec3 offset{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
        corners[i] = builder.Map(m_Center + offset);
    }
    builder.AddConvex(corners);
}

} // namespace engine
