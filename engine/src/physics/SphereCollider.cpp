#include "engine/physics/SphereCollider.h"

#include "ShapeBuilder.h"

namespace engine
{

void SphereCollider::SetCenter(Vec3 center)
{
    m_Center = center;
    MarkShapeChanged();
}

void SphereCollider::SetRadius(float radius)
{
    m_Radius = radius;
    MarkShapeChanged();
}

void SphereCollider::AppendShapes(detail::ShapeBuilder& builder) const
{
    builder.AddCircle(builder.Map(m_Center), m_Radius * builder.RadiusScale());
}

} // namespace engine
