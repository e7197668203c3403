#pragma once

// Box2D's contact listener for the physics world: it writes down the touches that begin during a step
// and hands them to the components after it, since no component code may run while Box2D is stepping.
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace engine::detail
{

struct ShapeRecord;

/// Counts the touching fixtures of each pair of shapes, so that a shape of several pieces is entered
/// once, and keeps the touches that began for delivery after the step.
class ContactTracker final : public b2ContactListener
{
public:
    /// The shape's pieces are about to be rebuilt: its touches go on through the new pieces and are no
    /// new entries in the next step.
    void CarryOver(std::uint64_t shapeKey);
    /// The step that met the rebuilt pieces is over.
    void ForgetCarriedOver() { m_CarriedOver.clear(); }

    /// Hands the touches that began to the components of both sides.
    void Deliver();

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

private:
    using Pair = std::pair<std::uint64_t, std::uint64_t>;

    struct BegunContact
    {
        Ref<Collider> colliderA;
        Ref<Collider> colliderB;
        Ref<Rigidbody> rigidbodyA;
        Ref<Rigidbody> rigidbodyB;
        Vec2 velocityA;
        Vec2 velocityB;
        bool trigger = false;
    };

    static Pair PairOf(b2Contact& contact);

    // Touching fixtures per pair of shape keys.
    std::map<Pair, int> m_Touching;
    // Pairs whose pieces were rebuilt before this step: touching again is no new entry.
    std::set<Pair> m_CarriedOver;
    std::vector<BegunContact> m_Begun;
};

} // namespace engine::detail
