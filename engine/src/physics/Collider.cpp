#include "engine/physics/Collider.h"

#include "ShapeBuilder.h"
#include "engine/core/EngineServices.h"
#include "engine/physics/PhysicsBackend.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace engine
{

Rigidbody* Collider::AttachedRigidbody() const
{
    return GetComponentInParent<Rigidbody>();
}

engine::Bounds Collider::Bounds() const
{
    const Transform& placement = Owner().GetTransform();
    // Pilots and near-miss checks ask for the bounds of many shapes every step: one builder per thread
    // keeps its room between calls, so that asking costs no heap allocation.
    thread_local detail::ShapeBuilder builder;
    builder.Begin(placement, Vec2{});
    AppendShapes(builder);

    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    Vec2 low{kInfinity, kInfinity};
    Vec2 high{-kInfinity, -kInfinity};
    auto include = [&](Vec2 point, float radius)
    {
        low = {std::min(low.x, point.x - radius), std::min(low.y, point.y - radius)};
        high = {std::max(high.x, point.x + radius), std::max(high.y, point.y + radius)};
    };
    for (const detail::CirclePiece& circle : builder.Circles())
        include(circle.center, circle.radius);
    for (std::size_t i = 0; i < builder.PolygonCount(); ++i)
        for (const Vec2 corner : builder.PolygonAt(i))
            include(corner, 0.0f);

    const Vec3 position = placement.Position();
    if (low.x > high.x)
        return engine::Bounds{position, Vec3{}};
    return engine::Bounds{{(low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f, position.z},
                          {(high.x - low.x) * 0.5f, (high.y - low.y) * 0.5f, 0.0f}};
}

void Collider::OnEnable()
{
    if (PhysicsBackend* physics = Services().physics)
        physics->AddCollider(*this);
}

void Collider::OnDisable()
{
    if (PhysicsBackend* physics = Services().physics)
        physics->RemoveCollider(*this);
}

} // namespace engine
