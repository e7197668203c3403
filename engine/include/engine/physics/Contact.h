#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"

namespace engine
{

/// A solid touch that began in the last physics step, as seen from one of the two shapes.
struct Contact
{
    /// The receiving side's shape.
    Ref<Collider> collider;
    /// The shape it touched.
    Ref<Collider> otherCollider;
    /// The other body's velocity minus this body's, at the contact point and before the impact (z is 0):
    /// a body falling at 5 onto still ground sees y = +5.
    Vec3 relativeVelocity;
};

/// A shape that entered a trigger shape, or was entered by one, in the last physics step.
struct TriggerEntry
{
    /// The receiving side's shape.
    Ref<Collider> collider;
    /// The shape on the other side: the entered trigger, when the receiver is the one moving in.
    Ref<Collider> otherCollider;
};

} // namespace engine
