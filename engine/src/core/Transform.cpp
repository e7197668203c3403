#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine
{
namespace
{
Vec3 SafeInverseScale(Vec3 scale)
{
    auto inverse = [](float s) { return s == 0.0f ? 0.0f : 1.0f / s; };
    return {inverse(scale.x), inverse(scale.y), inverse(scale.z)};
}
} // namespace

const Transform* Transform::ParentTransform() const
{
    const GameObject* parent = m_Owner->Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

Vec3 Transform::Position() const
{
    const Transform* parent = ParentTransform();
    return parent ? parent->TransformPoint(m_LocalPosition) : m_LocalPosition;
}

Quat Transform::Rotation() const
{
    const Transform* parent = ParentTransform();
    return parent ? parent->Rotation() * m_LocalRotation : m_LocalRotation;
}

Vec3 Transform::LossyScale() const
{
    const Transform* parent = ParentTransform();
    return parent ? Vec3::Scale(parent->LossyScale(), m_LocalScale) : m_LocalScale;
}

void Transform::SetPosition(Vec3 worldPosition)
{
    const Transform* parent = ParentTransform();
    m_LocalPosition = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
}

void Transform::SetRotation(Quat worldRotation)
{
    const Transform* parent = ParentTransform();
    m_LocalRotation = parent ? parent->Rotation().Inverse() * worldRotation : worldRotation;
}

void Transform::SetLossyScale(Vec3 worldScale)
{
    const Transform* parent = ParentTransform();
    m_LocalScale = parent ? Vec3::Scale(worldScale, SafeInverseScale(parent->LossyScale())) : worldScale;
}

// Through each parent in turn rather than with the lossy world scale: a parent's non-uniform scale acts
// along the parent's axes, after the rotations below it.
Vec3 Transform::TransformPoint(Vec3 localPoint) const
{
    const Vec3 inParent = m_LocalRotation.Rotate(Vec3::Scale(m_LocalScale, localPoint)) + m_LocalPosition;
    const Transform* parent = ParentTransform();
    return parent ? parent->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 worldPoint) const
{
    const Transform* parent = ParentTransform();
    const Vec3 inParent = parent ? parent->InverseTransformPoint(worldPoint) : worldPoint;
    return Vec3::Scale(m_LocalRotation.Inverse().Rotate(inParent - m_LocalPosition),
                       SafeInverseScale(m_LocalScale));
}

void Transform::CopyLocalFrom(const Transform& other)
{
    m_LocalPosition = other.m_LocalPosition;
    m_LocalRotation = other.m_LocalRotation;
    m_LocalScale = other.m_LocalScale;
}

Mat4 LocalToWorldMatrix(const GameObject& object)
{
    const Transform& transform = object.GetTransform();
    const Mat4 local = Mat4::TranslationRotationScale(transform.LocalPosition(), transform.LocalRotation(),
                                                      transform.LocalScale());
    return object.Parent() ? LocalToWorldMatrix(*object.Parent()) * local : local;
}

} // namespace engine
