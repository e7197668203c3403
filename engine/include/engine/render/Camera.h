#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/CameraProjection.h"

namespace engine
{

/// What a camera does to the picture before drawing its view.
enum class CameraClearFlags
{
    /// Fills the picture with the background colour.
    SolidColor,
    /// Keeps what earlier cameras drew and clears only the depth, to draw on top of them.
    DepthOnly,
};

/// A perspective camera on its object: it looks along the object's local +z with +y up. The renderer draws
/// the scene once per enabled camera, lowest RenderOrder first; the view fills the whole screen.
class Camera : public ComponentOf<Camera>
{
public:
    /// Vertical field of view in degrees.
    float FieldOfView = 60.0f;
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000.0f;
    /// The colour the picture is cleared to with SolidColor; the screen shows no alpha.
    engine::Color BackgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClearFlags ClearFlags = CameraClearFlags::SolidColor;
    /// Cameras draw from the lowest order to the highest.
    int RenderOrder = 0;

    /// Width over height of the screen, as the input state last heard it.
    float Aspect() const;
    /// The camera's placement and lens now.
    CameraProjection Projection() const;
    /// Viewport position (0..1 from the bottom-left) of a world point; z is its depth in world units.
    Vec3 WorldToViewportPoint(Vec3 worldPoint) const;
    /// The world point seen at viewport (x, y) at depth z.
    Vec3 ViewportToWorldPoint(Vec3 viewportPoint) const;
};

} // namespace engine
