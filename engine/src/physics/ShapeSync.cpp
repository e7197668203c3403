#include "ShapeSync.h"

#include "BodySync.h"
#include "Box2DMath.h"
#include "ContactTracker.h"
#include "ShapeBuilder.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine::detail
{
namespace
{
constexpr float kFriction = 0.6f;
} // namespace

ShapeSync::ShapeSync(b2World& world, BodySync& bodies, ContactTracker& contacts)
    : m_World(world), m_Bodies(bodies), m_Contacts(contacts)
{
}

void ShapeSync::Add(Collider& collider)
{
    const std::uint64_t key = KeyOf(collider.GetHandle());
    if (m_Records.Find(key))
        return;
    ShapeRecord& record = m_Records.Add(key);
    record.collider = Ref<Collider>(collider);
    record.key = key;
}

void ShapeSync::Remove(const Collider& collider)
{
    const std::uint64_t key = KeyOf(collider.GetHandle());
    ShapeRecord* record = m_Records.Find(key);
    if (!record)
        return;
    DestroyPieces(*record);
    m_Records.Remove(key);
}

void ShapeSync::ReleaseCarriedBy(BodyRecord& carrier)
{
    // Destroying pieces takes each shape off the carrier's list: walk a copy.
    m_Carried.assign(carrier.carried.begin(), carrier.carried.end());
    for (ShapeRecord* shape : m_Carried)
        DestroyPieces(*shape);
}

void ShapeSync::FitShapes()
{
    for (ShapeRecord& shape : m_Records)
        FitShape(shape);
}

std::size_t ShapeSync::FixtureCount() const
{
    std::size_t count = 0;
    for (const ShapeRecord& shape : m_Records)
        count += shape.fixtures.size();
    return count;
}

void ShapeSync::FitShape(ShapeRecord& shape)
{
    const Collider* collider = shape.collider.Get();
    if (!collider)
        return;
    const Rigidbody* attached = collider->AttachedRigidbody();
    BodyRecord* carrier = attached ? m_Bodies.Find(*attached) : nullptr;
    if (attached && (!carrier || !carrier->body))
    {
        // Its body is switched off: so is the shape.
        if (shape.built)
            DestroyPieces(shape);
        return;
    }
    const ShapePlacement placement = Measure(*collider, attached);
    if (shape.built && shape.carrier == carrier && shape.placement.Matches(placement))
    {
        if (!carrier)
            FollowObject(shape, *collider);
        return;
    }
    if (shape.built)
    {
        // The same touches go on through the rebuilt pieces: they are not new entries.
        m_Contacts.CarryOver(shape.key);
        DestroyPieces(shape);
    }
    Build(shape, *collider, carrier, placement);
}

ShapePlacement ShapeSync::Measure(const Collider& collider, const Rigidbody* attached)
{
    const Transform& transform = collider.Owner().GetTransform();
    ShapePlacement placement;
    placement.carrier = attached ? attached->GetHandle() : Handle{};
    placement.offset = attached ? transform.Position() - attached->Owner().GetTransform().Position() : Vec3{};
    placement.rotation = transform.Rotation();
    placement.scale = transform.LossyScale();
    placement.version = collider.ShapeVersion();
    placement.trigger = collider.IsTrigger();
    return placement;
}

void ShapeSync::Build(ShapeRecord& shape, const Collider& collider, BodyRecord* carrier,
                      const ShapePlacement& placement)
{
    const Vec3 objectAt = collider.Owner().GetTransform().Position();
    if (!carrier && !IsFinite(objectAt))
    {
        shape.warning.Give("The shape on \"" + collider.Owner().Name() +
                           "\" is left out while its position is not a finite number");
        return;
    }
    const Vec2 origin = carrier ? FromBox2D(carrier->body->GetPosition()) : Vec2{objectAt.x, objectAt.y};
    ShapeBuilder& builder = m_Builder;
    builder.Begin(collider.Owner().GetTransform(), origin);
    collider.AppendShapes(builder);
    if (builder.Skipped() > 0)
        shape.warning.Give("Left out " + std::to_string(builder.Skipped()) + " piece(s) of the shape on \"" +
                           collider.Owner().Name() + "\": too small or malformed for the physics");

    b2Body* body = carrier ? carrier->body : CreateRestingBody(origin);
    b2FixtureDef definition;
    definition.isSensor = collider.IsTrigger();
    definition.friction = kFriction;
    definition.density = 1.0f;
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(&shape);
    for (const CirclePiece& piece : builder.Circles())
    {
        b2CircleShape circle;
        circle.m_p = ToBox2D(piece.center);
        circle.m_radius = piece.radius;
        definition.shape = &circle;
        shape.fixtures.push_back(body->CreateFixture(&definition));
    }
    for (std::size_t i = 0; i < builder.PolygonCount(); ++i)
    {
        const std::span<const Vec2> piece = builder.PolygonAt(i);
        std::array<b2Vec2, b2_maxPolygonVertices> corners;
        std::transform(piece.begin(), piece.end(), corners.begin(), ToBox2D);
        b2PolygonShape polygon;
        polygon.Set(corners.data(), static_cast<int32>(piece.size()));
        definition.shape = &polygon;
        shape.fixtures.push_back(body->CreateFixture(&definition));
    }
    shape.carrier = carrier;
    if (carrier)
        carrier->carried.push_back(&shape);
    shape.restingBody = carrier ? nullptr : body;
    shape.placement = placement;
    shape.built = true;
}

void ShapeSync::DestroyPieces(ShapeRecord& shape)
{
    assert(!m_World.IsLocked() && "a shape was changed while Box2D was stepping");
    if (shape.restingBody)
        m_World.DestroyBody(shape.restingBody);
    else if (shape.carrier && shape.carrier->body)
        for (b2Fixture* fixture : shape.fixtures)
            shape.carrier->body->DestroyFixture(fixture);
    if (shape.carrier)
        std::erase(shape.carrier->carried, &shape);
    shape.fixtures.clear();
    shape.restingBody = nullptr;
    shape.carrier = nullptr;
    shape.built = false;
}

b2Body* ShapeSync::CreateRestingBody(Vec2 at)
{
    b2BodyDef definition;
    definition.type = b2_staticBody;
    definition.position = ToBox2D(at);
    return m_World.CreateBody(&definition);
}

// A shape with no Rigidbody above it moves with its object without being rebuilt.
void ShapeSync::FollowObject(ShapeRecord& shape, const Collider& collider)
{
    const Vec3 at = collider.Owner().GetTransform().Position();
    const b2Vec2 target{at.x, at.y};
    if (IsFinite(at) && shape.restingBody->GetPosition() != target)
        shape.restingBody->SetTransform(target, 0.0f);
}

} // namespace engine::detail
