#pragma once

namespace engine
{

/// The physics server behind the fixed step. The engine steps it after the components' fixed steps
/// and then lets it deliver the contacts it collected, so no callback runs inside the solver.
class PhysicsBackend
{
public:
    virtual ~PhysicsBackend() = default;
    /// Advances the simulation by one fixed step of game time.
    virtual void Step(float seconds) = 0;
    /// Hands the contacts and trigger entries of the last step to the components involved.
    virtual void DeliverContacts() = 0;
};

} // namespace engine
