#include "engine/render/CameraProjection.h"

#include <cmath>
#include <numbers>

namespace engine
{
namespace
{
float HalfHeightAtUnitDepth(float fieldOfViewDegrees)
{
    return std::tan(fieldOfViewDegrees * std::numbers::pi_v<float> / 360.0f);
}
} // namespace

Mat4 CameraProjection::ViewMatrix() const
{
    const Quat inverse = rotation.Inverse();
    const Vec3 offset = inverse.Rotate(-position);
    return Mat4::TranslationRotationScale(offset, inverse, {1.0f, 1.0f, 1.0f});
}

Mat4 CameraProjection::ProjectionMatrix() const
{
    return Mat4::Perspective(fieldOfView, aspect, nearPlane, farPlane);
}

float CameraProjection::Depth(Vec3 worldPoint) const
{
    return rotation.Inverse().Rotate(worldPoint - position).z;
}

Vec3 CameraProjection::WorldToViewport(Vec3 worldPoint) const
{
    const Vec3 view = rotation.Inverse().Rotate(worldPoint - position);
    if (view.z == 0.0f)
        return {0.5f, 0.5f, 0.0f};
    const float halfHeight = HalfHeightAtUnitDepth(fieldOfView) * view.z;
    const float halfWidth = halfHeight * aspect;
    return {0.5f + 0.5f * view.x / halfWidth, 0.5f + 0.5f * view.y / halfHeight, view.z};
}

Vec3 CameraProjection::ViewportToWorld(Vec3 viewportPoint) const
{
    const float halfHeight = HalfHeightAtUnitDepth(fieldOfView) * viewportPoint.z;
    const float halfWidth = halfHeight * aspect;
    const Vec3 view{(viewportPoint.x * 2.0f - 1.0f) * halfWidth, (viewportPoint.y * 2.0f - 1.0f) * halfHeight,
                    viewportPoint.z};
    return position + rotation.Rotate(view);
}

} // namespace engine
