// The game camera's table of screen shapes, as the game ships it.
#include "game/scenes/CameraRig.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/camera/CameraSettingsPerAspect.h"
#include "support/GameWorld.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr std::size_t kNineBySixteenRow = 1;

float HalfHeightAtUnitDistance(float fovDegrees)
{
    return std::tan(fovDegrees * 0.5f * std::numbers::pi_v<float> / 180.0f);
}

// The camera trails a falling lander, so what a screen shape shows of the fall below it is the view's
// height: a wide window with a phone's width-derived view would see the lander near its bottom edge.
TEST(CameraRigTest, EveryScreenShapeSeesAboutAsMuchOfTheFallAsAPhone)
{
    support::TempDirectory folder;
    engine::Engine engine(engine::EngineConfig{folder.Path(), folder.Path() / "assets"});
    const auto& settings = *game::BuildGameCamera(engine).GetComponent<game::CameraSettingsPerAspect>();
    const float phone = HalfHeightAtUnitDistance(settings.CameraFovs.at(kNineBySixteenRow));
    const float zoomedPhone = HalfHeightAtUnitDistance(settings.ZoomedCameraFovs.at(kNineBySixteenRow));
    for (std::size_t row = 0; row < settings.CameraFovs.size(); ++row)
    {
        SCOPED_TRACE("row up to aspect " + std::to_string(settings.MaxScreenAspects[row]));
        const float view = HalfHeightAtUnitDistance(settings.CameraFovs[row]) / phone;
        EXPECT_GT(view, 0.8f);
        EXPECT_LT(view, 1.3f);
        const float zoomed = HalfHeightAtUnitDistance(settings.ZoomedCameraFovs[row]) / zoomedPhone;
        EXPECT_GT(zoomed, 0.8f);
        EXPECT_LT(zoomed, 1.3f);
    }
}

// In flight the sky fills the view from edge to edge on the widest screen each row of the table is for,
// zoomed in or not.
TEST(CameraRigTest, TheSkyCoversTheWidestScreenOfEveryRow)
{
    support::GameWorld world;
    world.LoadMainScene();
    engine::Engine& engine = world.Engine();
    engine::GameObject* cameraObject = engine.Find("GameCamera");
    ASSERT_NE(cameraObject, nullptr);
    engine::Camera& camera = *cameraObject->GetComponent<engine::Camera>();
    const auto& settings = *cameraObject->GetComponent<game::CameraSettingsPerAspect>();
    constexpr int kHeight = 1080;
    for (std::size_t row = 0; row < settings.MaxScreenAspects.size(); ++row)
    {
        const int width = static_cast<int>(std::ceil(settings.MaxScreenAspects[row] * kHeight)) - 1;
        engine.Input().SetScreenSize(width, kHeight);
        world.Runner().Step();
        for (const float fov : {settings.CameraFovs[row], settings.ZoomedCameraFovs[row]})
        {
            camera.FieldOfView = fov;
            for (const char* name : {"BackgroundQuad0", "BackgroundQuad1"})
            {
                SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(kHeight) + ", field of view " +
                             std::to_string(fov) + ", " + name);
                const engine::GameObject* quad = engine.Find(name);
                ASSERT_NE(quad, nullptr);
                const engine::MeshRenderer& renderer = *quad->GetComponent<engine::MeshRenderer>();
                float left = 1.0f;
                float right = 0.0f;
                for (const engine::Vec3& vertex : renderer.SharedMesh->vertices)
                {
                    const float x =
                        camera.WorldToViewportPoint(quad->GetTransform().TransformPoint(vertex)).x;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
                EXPECT_LE(left, 0.0f);
                EXPECT_GE(right, 1.0f);
            }
        }
    }
}

} // namespace
