#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"

#include <cstdint>

namespace engine
{

class Rigidbody;

namespace detail
{
class ShapeBuilder;
class ShapeSync;
} // namespace detail

/// A collision shape in the x-y plane. It belongs to the nearest Rigidbody at or above its object and
/// moves with it; with none above, it stays where its object is. The component's enabled flag turns the
/// shape on and off, at any time, also from a contact callback. The shape follows its object's placement,
/// rotation and scale; geometry too small or malformed for the physics engine is left out with a warning.
class Collider : public Component
{
public:
    /// A trigger shape reports entries (OnTriggerEnter) and does not push anything.
    bool IsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger) { m_IsTrigger = trigger; }

    /// The Rigidbody on the nearest object at or above this shape's object, or nullptr.
    Rigidbody* AttachedRigidbody() const;

    /// The world-space box around the shape as placed now (z extent 0), enabled or not.
    engine::Bounds Bounds() const;

protected:
    Collider() = default;
    Collider(const Collider&) = default;

    /// Called by the shape setters so the physics step rebuilds the shape.
    void MarkShapeChanged() { ++m_ShapeVersion; }

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class detail::ShapeSync;

    /// Adds the shape's pieces, mapped from the object's local space into the plane.
    virtual void AppendShapes(detail::ShapeBuilder& builder) const = 0;
    std::uint64_t ShapeVersion() const { return m_ShapeVersion; }

    bool m_IsTrigger = false;
    std::uint64_t m_ShapeVersion = 0;
};

} // namespace engine
