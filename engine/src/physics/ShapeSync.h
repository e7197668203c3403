#pragma once

// Keeps each Collider's Box2D fixtures in step with the shape: built on the body carrying it, or on a
// resting body of its own, and rebuilt when its placement, scale, settings or carrier change.
#include "KeyedRecords.h"
#include "ShapeBuilder.h"
#include "SimulationRecords.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <box2d/box2d.h>

#include <cstddef>
#include <vector>

namespace engine::detail
{

class BodySync;
class ContactTracker;

/// The shapes of the simulation, one record per enabled Collider.
class ShapeSync
{
public:
    ShapeSync(b2World& world, BodySync& bodies, ContactTracker& contacts);
    ShapeSync(const ShapeSync&) = delete;
    ShapeSync& operator=(const ShapeSync&) = delete;

    /// Takes a Collider in; its pieces are built at the next step. Adding it twice does nothing.
    void Add(Collider& collider);
    /// Drops a Collider and its pieces.
    void Remove(const Collider& collider);
    /// Takes the pieces of every shape carried by a body that is about to leave; they are built again
    /// when the shape finds a body.
    void ReleaseCarriedBy(BodyRecord& carrier);

    /// Builds, rebuilds or drops each shape's pieces to match its collider and body. Runs after the
    /// bodies are placed, so that a new body is there to carry its shapes.
    void FitShapes();

    /// Convex pieces and circles of all shapes.
    std::size_t FixtureCount() const;

private:
    void FitShape(ShapeRecord& shape);
    void Build(ShapeRecord& shape, const Collider& collider, BodyRecord* carrier,
               const ShapePlacement& placement);
    void DestroyPieces(ShapeRecord& shape);
    b2Body* CreateRestingBody(Vec2 at);
    static ShapePlacement Measure(const Collider& collider, const Rigidbody* attached);
    static void FollowObject(ShapeRecord& shape, const Collider& collider);

    b2World& m_World;
    BodySync& m_Bodies;
    ContactTracker& m_Contacts;
    KeyedRecords<ShapeRecord> m_Records;
    // Kept from build to build, so that shapes rebuilt every step need no heap allocation.
    ShapeBuilder m_Builder;
    std::vector<ShapeRecord*> m_Carried;
};

} // namespace engine::detail
