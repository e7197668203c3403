#pragma once

namespace engine
{

class Collider;
class Rigidbody;

/// The physics server behind the fixed step. The engine steps it after the components' fixed steps
/// and then lets it deliver the contacts it collected, so no callback runs inside the solver. Rigid
/// bodies and colliders join it while they are active and enabled.
class PhysicsBackend
{
public:
    virtual ~PhysicsBackend() = default;
    /// Advances the simulation by one fixed step of game time.
    virtual void Step(float seconds) = 0;
    /// Hands the contacts and trigger entries of the last step to the components involved.
    virtual void DeliverContacts() = 0;

    // A backend that simulates no bodies (one that only records its steps) may leave these four out.

    /// A Rigidbody became active and enabled; it takes part from the next step. Adding twice does nothing.
    virtual void AddBody(Rigidbody&) {}
    /// A Rigidbody stopped being active and enabled; its shapes wait for a body again.
    virtual void RemoveBody(Rigidbody&) {}
    /// A Collider became active and enabled; its shape is built at the next step. Adding twice does nothing.
    virtual void AddCollider(Collider&) {}
    /// A Collider stopped being active and enabled; its shape leaves the simulation at once.
    virtual void RemoveCollider(Collider&) {}
};

} // namespace engine
