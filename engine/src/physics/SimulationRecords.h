#pragma once

// What the physics world remembers of each moving body and each shape between steps. The body sync, the
// shape sync and the contact tracker share these records; components never see them.
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine::detail
{

/// A warning given at most once per record, so that a stuck fault does not flood the log every step.
struct OnceWarning
{
    bool given = false;

    void Give(const std::string& text)
    {
        if (given)
            return;
        given = true;
        Log::Warning(text);
    }
};

struct ShapeRecord;

/// A Rigidbody and the Box2D body standing for it.
struct BodyRecord
{
    Ref<Rigidbody> rigidbody;
    /// Created at the first step that finds the object at a finite position.
    b2Body* body = nullptr;
    // The object's world position when the body was last put there or written back: any other value
    // means code moved the object.
    Vec3 placedAt;
    /// The shapes whose pieces are fixtures of this body.
    std::vector<ShapeRecord*> carried;
    OnceWarning warning;

    /// Back to a new record's values, keeping the room of its list.
    void Reuse()
    {
        std::vector<ShapeRecord*> room = std::move(carried);
        room.clear();
        *this = BodyRecord{};
        carried = std::move(room);
    }
};

/// Where a shape sits relative to the body carrying it; any change rebuilds its pieces.
struct ShapePlacement
{
    // Moving a body recomputes its children's offsets with rounding; changes this small keep a shape as
    // built.
    static constexpr float kOffsetTolerance = 1e-4f;
    static constexpr float kTurnTolerance = 1e-6f;
    static constexpr float kScaleTolerance = 1e-6f;

    Handle carrier;
    Vec3 offset;
    Quat rotation;
    Vec3 scale;
    std::uint64_t version = 0;
    bool trigger = false;

    bool Matches(const ShapePlacement& other) const
    {
        return carrier == other.carrier && version == other.version && trigger == other.trigger &&
               Near(offset, other.offset, kOffsetTolerance) &&
               Near(rotation, other.rotation, kTurnTolerance) && Near(scale, other.scale, kScaleTolerance);
    }

private:
    static bool Near(Vec3 a, Vec3 b, float tolerance)
    {
        return NearlyEqual(a.x, b.x, tolerance) && NearlyEqual(a.y, b.y, tolerance) &&
               NearlyEqual(a.z, b.z, tolerance);
    }
    static bool Near(Quat a, Quat b, float tolerance)
    {
        return NearlyEqual(a.x, b.x, tolerance) && NearlyEqual(a.y, b.y, tolerance) &&
               NearlyEqual(a.z, b.z, tolerance) && NearlyEqual(a.w, b.w, tolerance);
    }
};

/// A Collider and the Box2D fixtures built from it. Each fixture's user data points at its record.
struct ShapeRecord
{
    Ref<Collider> collider;
    std::uint64_t key = 0;
    // The moving body carrying the pieces, or nullptr when the shape has a resting body of its own.
    BodyRecord* carrier = nullptr;
    b2Body* restingBody = nullptr;
    std::vector<b2Fixture*> fixtures;
    ShapePlacement placement;
    bool built = false;
    OnceWarning warning;

    /// The Rigidbody carrying the shape, or an empty reference for a resting shape.
    Ref<Rigidbody> CarrierRigidbody() const { return carrier ? carrier->rigidbody : Ref<Rigidbody>{}; }

    /// Back to a new record's values, keeping the room of its list.
    void Reuse()
    {
        std::vector<b2Fixture*> room = std::move(fixtures);
        room.clear();
        *this = ShapeRecord{};
        fixtures = std::move(room);
    }
};

} // namespace engine::detail
