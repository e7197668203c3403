#include "engine/Transform.h"

#include "engine/GameObject.h"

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

Vec3 Transform::TransformPoint(Vec3 localPoint) const
{
    return Rotation().Rotate(Vec3::Scale(LossyScale(), localPoint)) + Position();
}

Vec3 Transform::InverseTransformPoint(Vec3 worldPoint) const
{
    const Vec3 unrotated = Rotation().Inverse().Rotate(worldPoint - Position());
    return Vec3::Scale(unrotated, SafeInverseScale(LossyScale()));
}

void Transform::CopyLocalFrom(const Transform& other)
{
    m_LocalPosition = other.m_LocalPosition;
    m_LocalRotation = other.m_LocalRotation;
    m_LocalScale = other.m_LocalScale;
}

} // namespace engine
