#include "engine/render/Camera.h"

#include "engine/core/EngineServices.h"
#include "engine/input/InputState.h"

namespace engine
{

float Camera::Aspect() const
{
    const InputState& input = *Services().input;
    return static_cast<float>(input.ScreenWidth()) / static_cast<float>(input.ScreenHeight());
}

CameraProjection Camera::Projection() const
{
    const Transform& transform = Owner().GetTransform();
    return {transform.Position(), transform.Rotation(), FieldOfView, Aspect(), NearClipPlane, FarClipPlane};
}

Vec3 Camera::WorldToViewportPoint(Vec3 worldPoint) const
{
    return Projection().WorldToViewport(worldPoint);
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewportPoint) const
{
    return Projection().ViewportToWorld(viewportPoint);
}

} // namespace engine
