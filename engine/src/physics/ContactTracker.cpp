#include "ContactTracker.h"

#include "Box2DMath.h"
#include "SimulationRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneTree.h"
#include "engine/physics/Contact.h"

#include <algorithm>
#include <utility>

namespace engine::detail
{
namespace
{
ShapeRecord& RecordOf(b2Fixture* fixture)
{
    return *reinterpret_cast<ShapeRecord*>(fixture->GetUserData().pointer);
}

// Hands one side of a begun contact to the shape's object and, when it is another one, to the object of
// the body carrying the shape. A callback may switch either shape off or remove it: then the rest of this
// contact is not told.
void DeliverSide(const Ref<Collider>& own, const Ref<Rigidbody>& ownBody, const Ref<Collider>& other,
                 Vec2 relative, bool trigger)
{
    auto bothActive = [&]
    {
        const Collider* self = own.Get();
        const Collider* touched = other.Get();
        return self && touched && self->IsActiveAndEnabled() && touched->IsActiveAndEnabled();
    };
    if (!bothActive())
        return;
    const Ref<GameObject> shapeObject(own->Owner());
    Ref<GameObject> bodyObject;
    if (const Rigidbody* body = ownBody.Get(); body && &body->Owner() != &own->Owner())
        bodyObject = Ref<GameObject>(body->Owner());

    for (const Ref<GameObject>& target : {shapeObject, bodyObject})
    {
        GameObject* object = target.Get();
        if (!object || !bothActive())
            continue;
        if (trigger)
            object->Services().scenes->SendTriggerEnter(*object, TriggerEntry{own, other});
        else
            object->Services().scenes->SendContact(*object,
                                                   Contact{own, other, {relative.x, relative.y, 0.0f}});
    }
}
} // namespace

void ContactTracker::CarryOver(std::uint64_t shapeKey)
{
    for (const auto& [pair, count] : m_Touching)
        if (pair.first == shapeKey || pair.second == shapeKey)
            m_CarriedOver.insert(pair);
}

ContactTracker::Pair ContactTracker::PairOf(b2Contact& contact)
{
    return std::minmax(RecordOf(contact.GetFixtureA()).key, RecordOf(contact.GetFixtureB()).key);
}

void ContactTracker::BeginContact(b2Contact* contact)
{
    const Pair pair = PairOf(*contact);
    if (m_Touching[pair]++ > 0 || m_CarriedOver.contains(pair))
        return;

    const ShapeRecord& a = RecordOf(contact->GetFixtureA());
    const ShapeRecord& b = RecordOf(contact->GetFixtureB());
    BegunContact begin{a.collider, b.collider, a.CarrierRigidbody(), b.CarrierRigidbody(), {}, {}, false};
    begin.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    if (!begin.trigger)
    {
        // Called before the solver acts, so these are the velocities of the approach.
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        const int points = contact->GetManifold()->pointCount;
        b2Vec2 point = contact->GetFixtureA()->GetBody()->GetWorldCenter();
        if (points == 1)
            point = manifold.points[0];
        else if (points == 2)
            point = 0.5f * (manifold.points[0] + manifold.points[1]);
        begin.velocityA =
            FromBox2D(contact->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(point));
        begin.velocityB =
            FromBox2D(contact->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(point));
    }
    m_Begun.push_back(std::move(begin));
}

void ContactTracker::EndContact(b2Contact* contact)
{
    const auto found = m_Touching.find(PairOf(*contact));
    if (found != m_Touching.end() && --found->second <= 0)
        m_Touching.erase(found);
}

void ContactTracker::Deliver()
{
    const std::vector<BegunContact> due = std::exchange(m_Begun, {});
    for (const BegunContact& contact : due)
    {
        DeliverSide(contact.colliderA, contact.rigidbodyA, contact.colliderB,
                    contact.velocityB - contact.velocityA, contact.trigger);
        DeliverSide(contact.colliderB, contact.rigidbodyB, contact.colliderA,
                    contact.velocityA - contact.velocityB, contact.trigger);
    }
}

} // namespace engine::detail
