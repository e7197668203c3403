#pragma once

// Keeps each Rigidbody and its Box2D body in step: placement and motion go into Box2D before a step,
// positions and velocities come back after it.
#include "KeyedRecords.h"
#include "SimulationRecords.h"
#include "engine/physics/Rigidbody.h"

#include <box2d/box2d.h>

#include <utility>
#include <vector>

namespace engine::detail
{

class ContactTracker;

/// The moving bodies of the simulation, one record per enabled Rigidbody.
class BodySync
{
public:
    BodySync(b2World& world, ContactTracker& contacts);
    BodySync(const BodySync&) = delete;
    BodySync& operator=(const BodySync&) = delete;

    /// The record of a Rigidbody in the simulation, or nullptr; constant time.
    BodyRecord* Find(const Rigidbody& rigidbody);
    /// Takes a Rigidbody in; its Box2D body is made at the next step. Adding it twice does nothing.
    void Add(Rigidbody& rigidbody);
    /// Drops a Rigidbody's Box2D body. No shape may still carry pieces on it.
    void Remove(const Rigidbody& rigidbody);

    /// Makes missing Box2D bodies, moves bodies whose objects code moved, and follows kinematic switches.
    void PlaceBodies();
    /// Hands the components' mass, drag, velocity and pending force to Box2D.
    void PushMotion();
    /// Writes the stepped positions and velocities back to the objects and components.
    void PullMotion();

private:
    void Place(BodyRecord& record);

    b2World& m_World;
    ContactTracker& m_Contacts;
    KeyedRecords<BodyRecord> m_Records;
    using DepthAndRecord = std::pair<int, BodyRecord*>;
    std::vector<DepthAndRecord> m_WriteOrder;
};

} // namespace engine::detail
