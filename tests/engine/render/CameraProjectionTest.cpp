#include "engine/render/CameraProjection.h"

#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using engine::CameraProjection;
using engine::Quat;
using engine::Vec3;

namespace
{

constexpr float kTolerance = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = kTolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A portrait camera 10 units in front of the x-y plane, looking at it.
CameraProjection PortraitCamera()
{
    CameraProjection camera;
    camera.position = {0.0f, 0.0f, -10.0f};
    camera.fieldOfView = 60.0f;
    camera.aspect = 1080.0f / 1920.0f;
    return camera;
}

TEST(CameraProjectionTest, MapsTheViewCentreAndEdgesOfTheFieldOfView)
{
    const CameraProjection camera = PortraitCamera();
    const float halfHeight = 10.0f * std::tan(std::numbers::pi_v<float> / 6.0f);
    const float halfWidth = halfHeight * camera.aspect;

    ExpectNear(camera.WorldToViewport({0.0f, 0.0f, 0.0f}), {0.5f, 0.5f, 10.0f});
    ExpectNear(camera.WorldToViewport({0.0f, halfHeight, 0.0f}), {0.5f, 1.0f, 10.0f});
    ExpectNear(camera.WorldToViewport({-halfWidth, -halfHeight, 0.0f}), {0.0f, 0.0f, 10.0f});
    // Twice as far, the same offset looks half as far from the centre.
    ExpectNear(camera.WorldToViewport({0.0f, halfHeight, 10.0f}), {0.5f, 0.75f, 20.0f});
    // Behind the camera the depth is negative.
    EXPECT_LT(camera.WorldToViewport({0.0f, 0.0f, -20.0f}).z, 0.0f);
    // In the camera's own plane there is no picture: the centre, not a division by zero.
    ExpectNear(camera.WorldToViewport({3.0f, 4.0f, -10.0f}), {0.5f, 0.5f, 0.0f});
}

TEST(CameraProjectionTest, ViewportToWorldUndoesWorldToViewportForATurnedCamera)
{
    CameraProjection camera = PortraitCamera();
    camera.position = {2.0f, 30.0f, -12.0f};
    camera.rotation = Quat::FromEuler({15.0f, -20.0f, 5.0f});
    for (Vec3 point : {Vec3{0, 30, 0}, Vec3{4, 27, 3}, Vec3{-1, 33, -2}})
        ExpectNear(camera.ViewportToWorld(camera.WorldToViewport(point)), point, 1e-3f);
    ExpectNear(camera.WorldToViewport(camera.ViewportToWorld({0.25f, 0.8f, 7.0f})), {0.25f, 0.8f, 7.0f});
}

// The GPU draws with the matrices; they must put a point where WorldToViewport says.
TEST(CameraProjectionTest, MatricesAgreeWithWorldToViewport)
{
    CameraProjection camera = PortraitCamera();
    camera.rotation = Quat::FromEuler({10.0f, 25.0f, 0.0f});
    const engine::Mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    for (Vec3 point : {Vec3{1, 2, 0}, Vec3{-3, 0.5f, 4}, Vec3{0, -2, 8}})
    {
        const Vec3 clip = viewProjection.TransformPoint(point);
        const float w = viewProjection.At(3, 0) * point.x + viewProjection.At(3, 1) * point.y +
                        viewProjection.At(3, 2) * point.z + viewProjection.At(3, 3);
        const Vec3 viewport = camera.WorldToViewport(point);
        EXPECT_NEAR(w, viewport.z, kTolerance);
        EXPECT_NEAR((clip.x / w + 1.0f) * 0.5f, viewport.x, kTolerance);
        EXPECT_NEAR((clip.y / w + 1.0f) * 0.5f, viewport.y, kTolerance);
    }
    // Depth runs from -1 at the near plane to 1 at the far plane.
    const Vec3 nearPoint =
        viewProjection.TransformPoint(camera.ViewportToWorld({0.3f, 0.6f, camera.nearPlane}));
    EXPECT_NEAR(nearPoint.z / camera.nearPlane, -1.0f, kTolerance);
}

TEST(CameraProjectionTest, CameraComponentUsesItsObjectAndTheScreenShape)
{
    support::TestEngine test;
    engine::Engine& engine = test.Engine();
    engine.Input().SetScreenSize(1920, 1080);
    engine::GameObject& object = engine.CreateObject("Camera");
    object.GetTransform().SetPosition({5.0f, 0.0f, -10.0f});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.FieldOfView = 90.0f;

    EXPECT_NEAR(camera.Aspect(), 1920.0f / 1080.0f, kTolerance);
    // At depth 10 a 90° view is 20 units high and 20 × 16/9 wide.
    ExpectNear(camera.WorldToViewportPoint({5.0f + 10.0f * 1920.0f / 1080.0f, 10.0f, 0.0f}),
               {1.0f, 1.0f, 10.0f});
    ExpectNear(camera.ViewportToWorldPoint({0.5f, 0.0f, 10.0f}), {5.0f, -10.0f, 0.0f});
}

} // namespace
