#include "engine/physics/Rigidbody.h"

#include "engine/core/EngineServices.h"
#include "engine/physics/PhysicsBackend.h"
#include "engine/platform/Log.h"

#include <cmath>
#include <string>

namespace engine
{
namespace
{
bool IsFinitePlanar(Vec3 value)
{
    return std::isfinite(value.x) && std::isfinite(value.y);
}
} // namespace

void Rigidbody::SetMass(float mass)
{
    if (!(mass > 0.0f) || !std::isfinite(mass))
    {
        Log::Warning("Rigidbody on \"" + Owner().Name() + "\": the mass must be a positive number, kept " +
                     std::to_string(m_Mass));
        return;
    }
    m_Mass = mass;
}

void Rigidbody::SetLinearDrag(float drag)
{
    if (!(drag >= 0.0f) || !std::isfinite(drag))
    {
        Log::Warning("Rigidbody on \"" + Owner().Name() + "\": the linear drag must be 0 or more, kept " +
                     std::to_string(m_LinearDrag));
        return;
    }
    m_LinearDrag = drag;
}

void Rigidbody::SetVelocity(Vec3 velocity)
{
    if (!IsFinitePlanar(velocity))
    {
        Log::Warning("Rigidbody on \"" + Owner().Name() +
                     "\": ignored a velocity that is not a finite number");
        return;
    }
    m_Velocity = {velocity.x, velocity.y};
}

void Rigidbody::AddForce(Vec3 force)
{
    if (!IsFinitePlanar(force))
    {
        Log::Warning("Rigidbody on \"" + Owner().Name() + "\": ignored a force that is not a finite number");
        return;
    }
    m_PendingForce = m_PendingForce + Vec2{force.x, force.y};
}

void Rigidbody::AddAcceleration(Vec3 acceleration)
{
    if (!IsFinitePlanar(acceleration))
    {
        Log::Warning("Rigidbody on \"" + Owner().Name() +
                     "\": ignored an acceleration that is not a finite number");
        return;
    }
    m_PendingAcceleration = m_PendingAcceleration + Vec2{acceleration.x, acceleration.y};
}

Vec2 Rigidbody::TakePendingForce()
{
    const Vec2 force = m_PendingForce + m_PendingAcceleration * m_Mass;
    m_PendingForce = {};
    m_PendingAcceleration = {};
    return force;
}

void Rigidbody::OnEnable()
{
    if (PhysicsBackend* physics = Services().physics)
        physics->AddBody(*this);
}

void Rigidbody::OnDisable()
{
    if (PhysicsBackend* physics = Services().physics)
        physics->RemoveBody(*this);
}

} // namespace engine
