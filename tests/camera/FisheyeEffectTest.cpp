// The lens pass's share of the screen for the scene: smaller while the interference disturbs the picture.
#include "game/camera/FisheyeEffect.h"

#include "game/camera/TransmissionErrorEffect.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

TEST(FisheyeEffectTest, TheSceneShrinksWhileThePictureIsDisturbed)
{
    game::FisheyeEffect lens;
    lens.PassMaterial = std::make_shared<engine::Material>("Fisheye");
    lens.SceneScale = 0.6f;
    lens.DoubleDensitySceneScale = 0.5f;
    const auto disturb = [&](float interference)
    { lens.PassMaterial->SetFloat(game::TransmissionErrorEffect::InterferenceName, interference); };

    EXPECT_FLOAT_EQ(lens.SceneScaleFor(540, 960), 0.6f) << "no disturbed share set";
    disturb(1.0f);
    EXPECT_FLOAT_EQ(lens.SceneScaleFor(540, 960), 0.6f) << "no disturbed share set";

    lens.DisturbedSceneScale = 0.5f;
    lens.DisturbedDoubleDensitySceneScale = 0.4f;
    EXPECT_FLOAT_EQ(lens.SceneScaleFor(540, 960), 0.5f);
    EXPECT_FLOAT_EQ(lens.SceneScaleFor(1080, 1920), 0.4f);
    disturb(0.0f);
    EXPECT_FLOAT_EQ(lens.SceneScaleFor(540, 960), 0.6f) << "the lens alone";
    EXPECT_FLOAT_EQ(lens.SceneScaleFor(1080, 1920), 0.5f) << "the lens alone";
}

} // namespace
