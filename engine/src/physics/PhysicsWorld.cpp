// The Box2D world behind PhysicsWorld. Components keep their own state (velocity, forces, shape settings);
// each step copies it into Box2D, steps, and copies positions and velocities back, so no component code
// ever runs while Box2D is busy and Box2D never sees a component.
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "physics/ShapeBuilder.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine
{
namespace
{
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kFriction = 0.6f;
// Moving a body recomputes its children's offsets with rounding; changes this small keep a shape as built.
constexpr float kOffsetTolerance = 1e-4f;
constexpr float kTurnTolerance = 1e-6f;
constexpr float kScaleTolerance = 1e-6f;

b2Vec2 ToBox2D(Vec2 value)
{
    return {value.x, value.y};
}
Vec2 FromBox2D(const b2Vec2& value)
{
    return {value.x, value.y};
}

bool IsFinite(Vec3 value)
{
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}

bool Near(Vec3 a, Vec3 b, float tolerance)
{
    return NearlyEqual(a.x, b.x, tolerance) && NearlyEqual(a.y, b.y, tolerance) &&
           NearlyEqual(a.z, b.z, tolerance);
}

bool Near(Quat a, Quat b, float tolerance)
{
    return NearlyEqual(a.x, b.x, tolerance) && NearlyEqual(a.y, b.y, tolerance) &&
           NearlyEqual(a.z, b.z, tolerance) && NearlyEqual(a.w, b.w, tolerance);
}

std::uint64_t KeyOf(Handle handle)
{
    return (std::uint64_t{handle.index} << 32) | handle.generation;
}

int Depth(const GameObject& object)
{
    int depth = 0;
    for (const GameObject* parent = object.Parent(); parent; parent = parent->Parent())
        ++depth;
    return depth;
}

// Hands one side of a begun contact to the shape's object and, when it is another one, to the object of
// the body carrying the shape. A callback may switch either shape off or remove it: then the rest of this
// contact is not told.
void Deliver(const Ref<Collider>& own, const Ref<Rigidbody>& ownBody, const Ref<Collider>& other,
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
            object->GetEngine().SendTriggerEnter(*object, TriggerEntry{own, other});
        else
            object->GetEngine().SendContact(*object, Contact{own, other, {relative.x, relative.y, 0.0f}});
    }
}
} // namespace

struct PhysicsWorld::Impl final : b2ContactListener
{
    struct BodyRecord
    {
        Ref<Rigidbody> rigidbody;
        b2Body* body = nullptr;
        // The object's world position when the body was last put there or written back: any other value
        // means code moved the object.
        Vec3 placedAt;
        bool warned = false;
    };

    // Where a shape sits relative to the body carrying it; any change rebuilds its pieces.
    struct Placement
    {
        Handle carrier;
        Vec3 offset;
        Quat rotation;
        Vec3 scale;
        std::uint64_t version = 0;
        bool trigger = false;

        bool Matches(const Placement& other) const
        {
            return carrier == other.carrier && version == other.version && trigger == other.trigger &&
                   Near(offset, other.offset, kOffsetTolerance) &&
                   Near(rotation, other.rotation, kTurnTolerance) &&
                   Near(scale, other.scale, kScaleTolerance);
        }
    };

    struct ShapeRecord
    {
        Ref<Collider> collider;
        std::uint64_t key = 0;
        // The moving body carrying the pieces, or nullptr when the shape has a resting body of its own.
        BodyRecord* carrier = nullptr;
        b2Body* restingBody = nullptr;
        std::vector<b2Fixture*> fixtures;
        Placement placement;
        bool built = false;
        bool warned = false;
    };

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

    Impl() { world.SetContactListener(this); }

    // Bodies

    BodyRecord* FindBody(const Rigidbody& rigidbody)
    {
        for (const auto& record : bodies)
            if (record->rigidbody.GetHandle() == rigidbody.GetHandle())
                return record.get();
        return nullptr;
    }

    void AddBody(Rigidbody& rigidbody)
    {
        if (FindBody(rigidbody))
            return;
        auto record = std::make_unique<BodyRecord>();
        record->rigidbody = Ref<Rigidbody>(rigidbody);
        bodies.push_back(std::move(record));
    }

    void RemoveBody(const Rigidbody& rigidbody)
    {
        BodyRecord* record = FindBody(rigidbody);
        if (!record)
            return;
        for (const auto& shape : shapes)
            if (shape->carrier == record)
                DestroyPieces(*shape);
        if (record->body)
            world.DestroyBody(record->body);
        std::erase_if(bodies, [&](const auto& owned) { return owned.get() == record; });
    }

    void PlaceBodies()
    {
        for (const auto& record : bodies)
        {
            const Rigidbody* rigidbody = record->rigidbody.Get();
            if (!rigidbody)
                continue;
            const Vec3 at = rigidbody->Owner().GetTransform().Position();
            if (!IsFinite(at))
            {
                WarnOnce(record->warned, "Rigidbody on \"" + rigidbody->Owner().Name() +
                                             "\" is not simulated while its position is not a finite number");
                continue;
            }
            const b2BodyType type = rigidbody->IsKinematic() ? b2_kinematicBody : b2_dynamicBody;
            if (!record->body)
            {
                b2BodyDef definition;
                definition.type = type;
                definition.position = {at.x, at.y};
                definition.fixedRotation = true;
                definition.allowSleep = false;
                record->body = world.CreateBody(&definition);
                record->placedAt = at;
                continue;
            }
            if (!(at == record->placedAt))
            {
                record->body->SetTransform({at.x, at.y}, 0.0f);
                record->placedAt = at;
            }
            if (record->body->GetType() != type)
            {
                // Box2D drops a body's contacts when its type changes; the touches themselves go on.
                for (const auto& shape : shapes)
                    if (shape->carrier == record.get())
                        CarryOver(shape->key);
                record->body->SetType(type);
            }
        }
    }

    void PushMotion()
    {
        for (const auto& record : bodies)
        {
            Rigidbody* rigidbody = record->rigidbody.Get();
            if (!rigidbody || !record->body)
                continue;
            b2Body& body = *record->body;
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

    void PullMotion()
    {
        writeOrder.clear();
        for (const auto& record : bodies)
            if (record->body && record->rigidbody)
                writeOrder.push_back(record.get());
        // Parents first, so that writing a parent does not move a child that was already written.
        std::stable_sort(writeOrder.begin(), writeOrder.end(),
                         [](const BodyRecord* a, const BodyRecord* b)
                         { return Depth(a->rigidbody->Owner()) < Depth(b->rigidbody->Owner()); });
        for (BodyRecord* record : writeOrder)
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

    // Shapes

    std::vector<std::unique_ptr<ShapeRecord>>::iterator FindShape(const Collider& collider)
    {
        return std::find_if(shapes.begin(), shapes.end(),
                            [&](const auto& record)
                            { return record->collider.GetHandle() == collider.GetHandle(); });
    }

    void AddCollider(Collider& collider)
    {
        if (FindShape(collider) != shapes.end())
            return;
        auto record = std::make_unique<ShapeRecord>();
        record->collider = Ref<Collider>(collider);
        record->key = KeyOf(collider.GetHandle());
        shapes.push_back(std::move(record));
    }

    void RemoveCollider(const Collider& collider)
    {
        const auto found = FindShape(collider);
        if (found == shapes.end())
            return;
        DestroyPieces(**found);
        shapes.erase(found);
    }

    void DestroyPieces(ShapeRecord& shape)
    {
        assert(!world.IsLocked() && "a shape was changed while Box2D was stepping");
        if (shape.restingBody)
            world.DestroyBody(shape.restingBody);
        else if (shape.carrier && shape.carrier->body)
            for (b2Fixture* fixture : shape.fixtures)
                shape.carrier->body->DestroyFixture(fixture);
        shape.fixtures.clear();
        shape.restingBody = nullptr;
        shape.carrier = nullptr;
        shape.built = false;
    }

    void FitShapes()
    {
        for (const auto& shape : shapes)
            FitShape(*shape);
    }

    void FitShape(ShapeRecord& shape)
    {
        const Collider* collider = shape.collider.Get();
        if (!collider)
            return;
        const Rigidbody* attached = collider->AttachedRigidbody();
        BodyRecord* carrier = attached ? FindBody(*attached) : nullptr;
        if (attached && (!carrier || !carrier->body))
        {
            // Its body is switched off: so is the shape.
            if (shape.built)
                DestroyPieces(shape);
            return;
        }
        const Placement placement = Measure(*collider, attached);
        if (shape.built && shape.carrier == carrier && shape.placement.Matches(placement))
        {
            if (!carrier)
                FollowObject(shape, *collider);
            return;
        }
        if (shape.built)
        {
            // The same touches go on through the rebuilt pieces: they are not new entries.
            CarryOver(shape.key);
            DestroyPieces(shape);
        }
        Build(shape, *collider, carrier, placement);
    }

    static Placement Measure(const Collider& collider, const Rigidbody* attached)
    {
        const Transform& transform = collider.Owner().GetTransform();
        Placement placement;
        placement.carrier = attached ? attached->GetHandle() : Handle{};
        placement.offset =
            attached ? transform.Position() - attached->Owner().GetTransform().Position() : Vec3{};
        placement.rotation = transform.Rotation();
        placement.scale = transform.LossyScale();
        placement.version = collider.ShapeVersion();
        placement.trigger = collider.IsTrigger();
        return placement;
    }

    void Build(ShapeRecord& shape, const Collider& collider, BodyRecord* carrier, const Placement& placement)
    {
        const Vec3 objectAt = collider.Owner().GetTransform().Position();
        if (!carrier && !IsFinite(objectAt))
        {
            WarnOnce(shape.warned, "The shape on \"" + collider.Owner().Name() +
                                       "\" is left out while its position is not a finite number");
            return;
        }
        const Vec2 origin = carrier ? FromBox2D(carrier->body->GetPosition()) : Vec2{objectAt.x, objectAt.y};
        detail::ShapeBuilder builder(collider.Owner().GetTransform(), origin);
        collider.AppendShapes(builder);
        if (builder.Skipped() > 0)
            WarnOnce(shape.warned, "Left out " + std::to_string(builder.Skipped()) +
                                       " piece(s) of the shape on \"" + collider.Owner().Name() +
                                       "\": too small or malformed for the physics");

        b2Body* body = carrier ? carrier->body : CreateRestingBody(origin);
        b2FixtureDef definition;
        definition.isSensor = collider.IsTrigger();
        definition.friction = kFriction;
        definition.density = 1.0f;
        definition.userData.pointer = reinterpret_cast<std::uintptr_t>(&shape);
        for (const detail::CirclePiece& piece : builder.Circles())
        {
            b2CircleShape circle;
            circle.m_p = ToBox2D(piece.center);
            circle.m_radius = piece.radius;
            definition.shape = &circle;
            shape.fixtures.push_back(body->CreateFixture(&definition));
        }
        for (const auto& piece : builder.Polygons())
        {
            std::array<b2Vec2, b2_maxPolygonVertices> corners;
            std::transform(piece.begin(), piece.end(), corners.begin(), ToBox2D);
            b2PolygonShape polygon;
            polygon.Set(corners.data(), static_cast<int32>(piece.size()));
            definition.shape = &polygon;
            shape.fixtures.push_back(body->CreateFixture(&definition));
        }
        shape.carrier = carrier;
        shape.restingBody = carrier ? nullptr : body;
        shape.placement = placement;
        shape.built = true;
    }

    b2Body* CreateRestingBody(Vec2 at)
    {
        b2BodyDef definition;
        definition.type = b2_staticBody;
        definition.position = ToBox2D(at);
        return world.CreateBody(&definition);
    }

    // A shape with no Rigidbody above it moves with its object without being rebuilt.
    static void FollowObject(ShapeRecord& shape, const Collider& collider)
    {
        const Vec3 at = collider.Owner().GetTransform().Position();
        const b2Vec2 target{at.x, at.y};
        if (IsFinite(at) && shape.restingBody->GetPosition() != target)
            shape.restingBody->SetTransform(target, 0.0f);
    }

    static void WarnOnce(bool& warned, const std::string& text)
    {
        if (warned)
            return;
        warned = true;
        Log::Warning(text);
    }

    // Contacts

    static ShapeRecord& RecordOf(b2Fixture* fixture)
    {
        return *reinterpret_cast<ShapeRecord*>(fixture->GetUserData().pointer);
    }

    static Pair PairOf(const ShapeRecord& a, const ShapeRecord& b) { return std::minmax(a.key, b.key); }

    static Ref<Rigidbody> RigidbodyOf(const ShapeRecord& shape)
    {
        return shape.carrier ? shape.carrier->rigidbody : Ref<Rigidbody>{};
    }

    void CarryOver(std::uint64_t key)
    {
        for (const auto& [pair, count] : touching)
            if (pair.first == key || pair.second == key)
                carriedOver.insert(pair);
    }

    // Counted per pair of colliders, so that a shape made of several pieces is entered once.
    void BeginContact(b2Contact* contact) override
    {
        const ShapeRecord& a = RecordOf(contact->GetFixtureA());
        const ShapeRecord& b = RecordOf(contact->GetFixtureB());
        const Pair pair = PairOf(a, b);
        if (touching[pair]++ > 0 || carriedOver.contains(pair))
            return;

        BegunContact begin{a.collider, b.collider, RigidbodyOf(a), RigidbodyOf(b), {}, {}, false};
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
        begun.push_back(std::move(begin));
    }

    void EndContact(b2Contact* contact) override
    {
        const auto found =
            touching.find(PairOf(RecordOf(contact->GetFixtureA()), RecordOf(contact->GetFixtureB())));
        if (found != touching.end() && --found->second <= 0)
            touching.erase(found);
    }

    void DeliverContacts()
    {
        const std::vector<BegunContact> due = std::exchange(begun, {});
        for (const BegunContact& contact : due)
        {
            Deliver(contact.colliderA, contact.rigidbodyA, contact.colliderB,
                    contact.velocityB - contact.velocityA, contact.trigger);
            Deliver(contact.colliderB, contact.rigidbodyB, contact.colliderA,
                    contact.velocityA - contact.velocityB, contact.trigger);
        }
    }

    void Step(float seconds)
    {
        PlaceBodies();
        FitShapes();
        PushMotion();
        world.Step(seconds, kVelocityIterations, kPositionIterations);
        carriedOver.clear();
        PullMotion();
    }

    b2World world{b2Vec2(0.0f, 0.0f)};
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<ShapeRecord>> shapes;
    // Touching fixtures per pair of collider keys.
    std::map<Pair, int> touching;
    // Pairs whose pieces were rebuilt before this step: touching again is no new entry.
    std::set<Pair> carriedOver;
    std::vector<BegunContact> begun;
    std::vector<BodyRecord*> writeOrder;
};

PhysicsWorld::PhysicsWorld() : m_Impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float seconds)
{
    m_Impl->Step(seconds);
}

void PhysicsWorld::DeliverContacts()
{
    m_Impl->DeliverContacts();
}

std::size_t PhysicsWorld::BodyCount() const
{
    return static_cast<std::size_t>(m_Impl->world.GetBodyCount());
}

std::size_t PhysicsWorld::FixtureCount() const
{
    std::size_t count = 0;
    for (const auto& shape : m_Impl->shapes)
        count += shape->fixtures.size();
    return count;
}

void PhysicsWorld::AddBody(Rigidbody& rigidbody)
{
    m_Impl->AddBody(rigidbody);
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody)
{
    m_Impl->RemoveBody(rigidbody);
}

void PhysicsWorld::AddCollider(Collider& collider)
{
    m_Impl->AddCollider(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider)
{
    m_Impl->RemoveCollider(collider);
}

} // namespace engine
