#pragma once

#include "engine/math/Mat4.h"
#include "engine/math/Math.h"

namespace engine
{

class GameObject;

/// Placement of a scene object relative to its parent: position, rotation and scale. World values
/// are composed through the parent chain on every read, so they never go stale.
class Transform
{
public:
    explicit Transform(GameObject& owner) : m_Owner(&owner) {}

    Vec3 LocalPosition() const { return m_LocalPosition; }
    Quat LocalRotation() const { return m_LocalRotation; }
    Vec3 LocalScale() const { return m_LocalScale; }
    void SetLocalPosition(Vec3 position) { m_LocalPosition = position; }
    void SetLocalRotation(Quat rotation) { m_LocalRotation = rotation; }
    void SetLocalScale(Vec3 scale) { m_LocalScale = scale; }

    /// Local rotation as Euler angles in degrees.
    Vec3 LocalEulerAngles() const { return m_LocalRotation.ToEuler(); }
    void SetLocalEulerAngles(Vec3 degrees) { m_LocalRotation = Quat::FromEuler(degrees); }

    Vec3 Position() const;
    Quat Rotation() const;
    /// World scale as the product of the scales up the chain (rotation skew is ignored).
    Vec3 LossyScale() const;
    void SetPosition(Vec3 worldPosition);
    void SetRotation(Quat worldRotation);
    /// Sets the local scale so that the world scale becomes the given one.
    void SetLossyScale(Vec3 worldScale);

    /// World point of a point given in this transform's local space.
    Vec3 TransformPoint(Vec3 localPoint) const;
    /// Local point of a world point.
    Vec3 InverseTransformPoint(Vec3 worldPoint) const;

    /// Copies the local placement; used when an object is copied from a template.
    void CopyLocalFrom(const Transform& other);

private:
    const Transform* ParentTransform() const;

    GameObject* m_Owner;
    Vec3 m_LocalPosition;
    Quat m_LocalRotation;
    Vec3 m_LocalScale{1.0f, 1.0f, 1.0f};
};

/// Local-to-world matrix of an object, through every parent's placement.
Mat4 LocalToWorldMatrix(const GameObject& object);

} // namespace engine
