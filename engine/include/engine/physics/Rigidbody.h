#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine
{

namespace detail
{
class BodySync;
} // namespace detail

/// Makes its object a moving body of the physics step, in the x-y plane. The body never turns and gets
/// no gravity from the engine: the game applies its own. Shapes on this object and on its children (down
/// to the next Rigidbody) are its parts. After each step the body's position is written to the object's
/// world x and y; moving the object by code moves the body there before the next step.
class Rigidbody final : public ComponentOf<Rigidbody>
{
public:
    /// Mass used by AddForce; 1 by default. A value that is not positive is refused with a warning.
    float Mass() const { return m_Mass; }
    void SetMass(float mass);

    /// A kinematic body moves by its velocity alone: forces and contacts do not push it.
    bool IsKinematic() const { return m_IsKinematic; }
    void SetIsKinematic(bool kinematic) { m_IsKinematic = kinematic; }

    /// Linear damping: each step divides the velocity by (1 + step × drag). 0 by default; may change at
    /// any time. A negative value is refused with a warning.
    float LinearDrag() const { return m_LinearDrag; }
    void SetLinearDrag(float drag);

    /// Velocity in world units per second; z is always 0.
    Vec3 Velocity() const { return {m_Velocity.x, m_Velocity.y, 0.0f}; }
    /// Replaces the velocity at once (z is dropped); the next step starts from it.
    void SetVelocity(Vec3 velocity);
    /// Adds a force for the next step, which changes the velocity by force × step ÷ mass.
    void AddForce(Vec3 force);
    /// Adds an acceleration for the next step, which changes the velocity by acceleration × step.
    void AddAcceleration(Vec3 acceleration);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::BodySync;

    /// The force due in the next step at the current mass; forgets what was added.
    Vec2 TakePendingForce();

    float m_Mass = 1.0f;
    bool m_IsKinematic = false;
    float m_LinearDrag = 0.0f;
    Vec2 m_Velocity;
    Vec2 m_PendingForce;
    Vec2 m_PendingAcceleration;
};

} // namespace engine
