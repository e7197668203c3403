#include "BodySync.h"

#include "Box2DMath.h"
#include "ContactTracker.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

namespace engine::detail
{
namespace
{
int Depth(const GameObject& object)
{
    int depth = 0;
    for (const GameObject* parent = object.Parent(); parent; parent = parent->Parent())
        ++depth;
    return depth;
}
} // namespace

BodySync::BodySync(b2World& world, ContactTracker& contacts) : m_World(world), m_Contacts(contacts) {}

BodyRecord* BodySync::Find(const Rigidbody& rigidbody)
{
    return m_Records.Find(KeyOf(rigidbody.GetHandle()));
}

void BodySync::Add(Rigidbody& rigidbody)
{
    if (Find(rigidbody))
        return;
    m_Records.Add(KeyOf(rigidbody.GetHandle())).rigidbody = Ref<Rigidbody>(rigidbody);
}

void BodySync::Remove(const Rigidbody& rigidbody)
{
    BodyRecord* record = Find(rigidbody);
    if (!record)
        return;
    assert(record->carried.empty() && "a body left the simulation with shape pieces still on it");
    if (record->body)
        m_World.DestroyBody(record->body);
    m_Records.Remove(KeyOf(rigidbody.GetHandle()));
}

void BodySync::PlaceBodies()
{
    for (BodyRecord& record : m_Records)
        if (record.rigidbody)
            Place(record);
}

void BodySync::Place(BodyRecord& record)
{
    const Rigidbody& rigidbody = *record.rigidbody;
    const Vec3 at = rigidbody.Owner().GetTransform().Position();
    if (!IsFinite(at))
    {
        record.warning.Give("Rigidbody on \"" + rigidbody.Owner().Name() +
                            "\" is not simulated while its position is not a finite number");
        return;
    }
    const b2BodyType type = rigidbody.IsKinematic() ? b2_kinematicBody : b2_dynamicBody;
    if (!record.body)
    {
        b2BodyDef definition;
        definition.type = type;
        definition.position = {at.x, at.y};
        definition.fixedRotation = true;
        definition.allowSleep = false;
        record.body = m_World.CreateBody(&definition);
        record.placedAt = at;
        return;
    }
    if (!(at == record.placedAt))
    {
        record.body->SetTransform({at.x, at.y}, 0.0f);
        record.placedAt = at;
    }
    if (record.body->GetType() != type)
    {
        // Box2D drops a body's contacts when its type changes; the touches themselves go on.
        for (const ShapeRecord* shape : record.carried)
            m_Contacts.CarryOver(shape->key);
        record.body->SetType(type);
    }
}

void BodySync::PushMotion()
{
    for (BodyRecord& record : m_Records)
    {
        Rigidbody* rigidbody = record.rigidbody.Get();
        if (!rigidbody || !record.body)
            continue;
        b2Body& body = *record.body;
        if (body.GetType() == b2_dynamicBody)
        {
            // The mass is the component's, whatever the shapes' areas.
            b2MassData mass;
            mass.mass = rigidbody->Mass();
            mass.center.SetZero();
            mass.I = 0.0f;
            body.SetMassData(&mass);
        }
        body.SetLinearDamping(rigidbody->LinearDrag());
        body.SetLinearVelocity(ToBox2D(rigidbody->m_Velocity));
        body.ApplyForceToCenter(ToBox2D(rigidbody->TakePendingForce()), true);
    }
}

void BodySync::PullMotion()
{
    m_WriteOrder.clear();
    for (BodyRecord& record : m_Records)
        if (record.body && record.rigidbody)
            m_WriteOrder.push_back({Depth(record.rigidbody->Owner()), &record});
    // Parents first, so that writing a parent does not move a child that was already written. An insertion
    // sort: stable like std::stable_sort, without its buffer every step, and quick on an order that is
    // mostly settled from the last step.
    for (std::size_t i = 1; i < m_WriteOrder.size(); ++i)
        for (std::size_t j = i; j > 0 && m_WriteOrder[j].first < m_WriteOrder[j - 1].first; --j)
            std::swap(m_WriteOrder[j], m_WriteOrder[j - 1]);
    for (const auto& [depth, record] : m_WriteOrder)
    {
        Rigidbody& rigidbody = *record->rigidbody;
        rigidbody.m_Velocity = FromBox2D(record->body->GetLinearVelocity());
        Transform& transform = rigidbody.Owner().GetTransform();
        const Vec3 before = transform.Position();
        const b2Vec2 position = record->body->GetPosition();
        if (position.x != before.x || position.y != before.y)
            transform.SetPosition({position.x, position.y, before.z});
        record->placedAt = transform.Position();
    }
}

} // namespace engine::detail
