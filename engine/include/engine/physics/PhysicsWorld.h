#pragma once

#include "engine/physics/PhysicsBackend.h"

#include <cstddef>
#include <memory>

namespace engine
{

/// The physics of the x-y plane behind the fixed step, on Box2D. There is no gravity: the game applies
/// its own. Before each step it takes what components changed (moved objects, velocities, forces, shapes);
/// after it, it writes the bodies' positions and velocities back and collects the contacts that began,
/// which DeliverContacts hands to the components of both sides.
class PhysicsWorld final : public PhysicsBackend
{
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(float seconds) override;
    void DeliverContacts() override;
    void AddBody(Rigidbody& rigidbody) override;
    void RemoveBody(Rigidbody& rigidbody) override;
    void AddCollider(Collider& collider) override;
    void RemoveCollider(Collider& collider) override;

    /// Bodies in the simulation: moving ones and the resting bodies of shapes with no Rigidbody above.
    std::size_t BodyCount() const;
    /// Convex pieces and circles of all shapes in the simulation.
    std::size_t FixtureCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace engine
