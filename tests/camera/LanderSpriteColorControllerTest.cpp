#include "game/camera/LanderSpriteColorController.h"

#include "EffectsScene.h"
#include "engine/render/SpriteRenderer.h"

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

} // namespace
