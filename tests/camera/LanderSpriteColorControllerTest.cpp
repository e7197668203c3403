#include "game/camera/LanderSpriteColorController.h"

#include "EffectsScene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/scenes/LanderEffects.h"
#include "support/SceneSearch.h"

#include <gtest/gtest.h>

namespace
{
using support::EffectsScene;

TEST(LanderSpriteColorControllerTest, TintsThePictureOnHardcoreLevelsOnly)
{
    for (const bool hardcore : {false, true})
    {
        SCOPED_TRACE(hardcore ? "hardcore" : "normal");
        EffectsScene scene(
            {.hardcore = hardcore,
             .build = [](engine::Engine& engine)
             {
                 engine::GameObject& picture = engine.CreateObject("Picture");
                 picture.AddComponent<engine::SpriteRenderer>().Color = {0.0f, 0.0f, 1.0f, 1.0f};
                 picture.AddComponent<game::LanderSpriteColorController>();
             }});
        const auto& tint = scene.Find<game::LanderSpriteColorController>();
        EXPECT_EQ(scene.Find<engine::SpriteRenderer>().Color,
                  hardcore ? tint.HardcoreColor : tint.NormalColor);
    }
}

// A hardcore level is marked by a frame around the lander, not by a tint that would hide its livery; the
// frame goes with the lander's picture in a crash.
TEST(LanderSpriteColorControllerTest, InTheMainSceneAHardcoreLevelFramesTheLanderAndKeepsItsColours)
{
    for (const bool hardcore : {false, true})
    {
        SCOPED_TRACE(hardcore ? "hardcore" : "normal");
        std::vector<game::LevelSettings> levels{support::MakeLevel("Moon", 300.0f)};
        levels[0].IsHardcore = hardcore;
        support::GameWorld world(support::GameWorld::Options().WithLevels(std::move(levels)));
        world.LoadMainScene();
        world.Levels().RestartCurrentLevel();
        world.LoadMainScene();
        world.Runner().RunFrames(2);
        engine::GameObject& lander = game::LanderController::Instance()->Owner();
        const engine::SpriteRenderer& picture =
            *support::FindDescendant(lander, game::LanderPictureName)->GetComponent<engine::SpriteRenderer>();
        const engine::SpriteRenderer& frame =
            *support::FindDescendant(lander, "HardcoreFrame")->GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(picture.Color, (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
        EXPECT_EQ(frame.Color.a, hardcore ? 1.0f : 0.0f);
        EXPECT_TRUE(frame.Sprite.IsDrawable()) << "the frame's picture is built";

        game::LanderController::Instance()->ReportDeadlyCollision();
        world.Runner().RunFrames(1);
        EXPECT_FALSE(frame.Enabled());
    }
}

} // namespace
