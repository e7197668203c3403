// The Box2D world behind PhysicsWorld. Components keep their own state (velocity, forces, shape settings);
// each step copies it into Box2D, steps, and copies positions and velocities back, so no component code
// ever runs while Box2D is busy and Box2D never sees a component. The body sync, the shape sync and the
// contact tracker each keep one side of that; this file only orders them.
#include "engine/physics/PhysicsWorld.h"

#include "BodySync.h"
#include "ContactTracker.h"
#include "ShapeSync.h"

#include <box2d/box2d.h>

#include <cassert>

namespace engine
{
namespace
{
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
} // namespace

struct PhysicsWorld::Impl
{
    Impl() { world.SetContactListener(&contacts); }

    // The listener outlives the world that calls it.
    detail::ContactTracker contacts;
    b2World world{b2Vec2(0.0f, 0.0f)};
    detail::BodySync bodies{world, contacts};
    detail::ShapeSync shapes{world, bodies, contacts};
    // Bodies and shapes come and go between steps only: a step walks the records they live in.
    bool stepping = false;
};

PhysicsWorld::PhysicsWorld() : m_Impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float seconds)
{
    assert(!m_Impl->stepping && "a physics step started inside another");
    m_Impl->stepping = true;
    // Bodies before shapes, so that a body made this step carries its shapes in it.
    m_Impl->bodies.PlaceBodies();
    m_Impl->shapes.FitShapes();
    m_Impl->bodies.PushMotion();
    m_Impl->world.Step(seconds, kVelocityIterations, kPositionIterations);
    m_Impl->contacts.ForgetCarriedOver();
    m_Impl->bodies.PullMotion();
    m_Impl->stepping = false;
}

void PhysicsWorld::DeliverContacts()
{
    m_Impl->contacts.Deliver();
}

void PhysicsWorld::AddBody(Rigidbody& rigidbody)
{
    assert(!m_Impl->stepping && "a body was created during a physics step");
    m_Impl->bodies.Add(rigidbody);
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody)
{
    assert(!m_Impl->stepping && "a body was destroyed during a physics step");
    // Its shapes' pieces go first: they are fixtures of the Box2D body about to be destroyed.
    if (detail::BodyRecord* record = m_Impl->bodies.Find(rigidbody))
        m_Impl->shapes.ReleaseCarriedBy(*record);
    m_Impl->bodies.Remove(rigidbody);
}

void PhysicsWorld::AddCollider(Collider& collider)
{
    assert(!m_Impl->stepping && "a collider was created during a physics step");
    m_Impl->shapes.Add(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider)
{
    assert(!m_Impl->stepping && "a collider was destroyed during a physics step");
    m_Impl->shapes.Remove(collider);
}

std::size_t PhysicsWorld::BodyCount() const
{
    return static_cast<std::size_t>(m_Impl->world.GetBodyCount());
}

std::size_t PhysicsWorld::FixtureCount() const
{
    return m_Impl->shapes.FixtureCount();
}

} // namespace engine
