// The game camera's table of screen shapes, as the game ships it.
#include "game/scenes/CameraRig.h"

#include "engine/runtime/Engine.h"
#include "game/camera/CameraSettingsPerAspect.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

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

} // namespace
