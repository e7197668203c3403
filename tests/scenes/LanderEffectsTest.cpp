// The effects as the main scene carries them, through whole attempts of the game.
#include "game/scenes/LanderEffects.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiImage.h"
#include "game/camera/CrashScreenShake.h"
#include "game/lander/LanderController.h"
#include "support/GameWorld.h"
#include "support/SceneSearch.h"

#include <gtest/gtest.h>

namespace
{
using support::GameWorld;

engine::GameObject& Child(engine::GameObject& root, std::string_view name)
{
    engine::GameObject* found = support::FindDescendant(root, name);
    if (!found)
        throw std::runtime_error("no " + std::string(name) + " in the main scene");
    return *found;
}

engine::GameObject& Lander()
{
    return game::LanderController::Instance()->Owner();
}

int ParticlesOf(engine::GameObject& root, std::string_view name)
{
    return Child(root, name).GetComponent<engine::ParticleSystem>()->ParticleCount();
}

TEST(LanderEffectsTest, TheAmbientFieldIsFullBehindTheFirstMenu)
{
    GameWorld world;
    world.LoadMainScene();
    ASSERT_TRUE(world.Levels().IsShowingMenu);
    EXPECT_GT(ParticlesOf(*world.Engine().Find("GameCamera"), "AmbientParticles"), 10);
}

TEST(LanderEffectsTest, TheEngineFiresWithFlameAndExhaust)
{
    GameWorld world;
    world.StartPlayOn(0);
    world.Runner().RunFor(0.5);
    EXPECT_EQ(ParticlesOf(Lander(), "ExhaustParticles"), 0);
    EXPECT_FALSE(Child(Lander(), "Flame").GetComponent<engine::SpriteRenderer>()->Enabled());

    world.Engine().Input().SetKeyHeld(engine::Key::Space, true);
    world.Runner().RunFor(0.3);
    EXPECT_GT(ParticlesOf(Lander(), "ExhaustParticles"), 5);
    EXPECT_TRUE(Child(Lander(), "Flame").GetComponent<engine::SpriteRenderer>()->Enabled());
}

TEST(LanderEffectsTest, AFallWithoutTheEngineEndsInTheExplosion)
{
    GameWorld world;
    world.StartPlayOn(0);
    for (const char* burst : {"ExplosionFlash", "ExplosionSparks", "ExplosionDebris"})
        EXPECT_EQ(ParticlesOf(Lander(), burst), 0) << burst;

    ASSERT_TRUE(
        world.Runner().RunUntil([] { return game::LanderController::Instance()->IsDestroyed; }, 120.0));
    world.Runner().RunFrames(3);
    EXPECT_TRUE(world.Engine().FindComponent<game::CrashScreenShake>()->IsShaking());
    for (const char* burst : {"ExplosionFlash", "ExplosionSparks", "ExplosionDebris"})
        EXPECT_GT(ParticlesOf(Lander(), burst), 0) << burst;
    const engine::GameObject* picture = Lander().FindChild(game::LanderPictureName);
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->GetComponent<engine::SpriteRenderer>()->Enabled())
        << "the lander's picture is gone";
    EXPECT_EQ(support::FindDescendant(Lander(), "Flame"), nullptr);

    const int sparks = ParticlesOf(Lander(), "ExplosionSparks");
    game::LanderController::Instance()->ReportDeadlyCollision();
    EXPECT_EQ(ParticlesOf(Lander(), "ExplosionSparks"), sparks) << "the explosion plays once per attempt";
}

TEST(LanderEffectsTest, TheLandingFrameFadesInAtTheApproachOfAManualLanding)
{
    for (const bool manual : {true, false})
    {
        SCOPED_TRACE(manual ? "manual landing" : "automatic landing");
        std::vector<game::LevelSettings> levels = support::MakeLevels(1);
        levels[0].ManualLandingPhase = manual;
        GameWorld world(GameWorld::Options{}.WithLevels(levels));
        world.StartPlayOn(0);
        const auto& fade =
            *Child(*world.Engine().Find("EffectsCanvas"), "LandingFade").GetComponent<engine::UiImage>();
        ASSERT_TRUE(world.Runner().RunUntil([&] { return world.Levels().ApproachingPlanet; }, 120.0));
        EXPECT_LT(fade.GetColor().a, 0.02f) << "at most a frame into the approach";
        world.Runner().RunFor(0.5);
        if (manual)
            EXPECT_GT(fade.GetColor().a, 0.3f);
        else
            EXPECT_EQ(fade.GetColor().a, 0.0f);
    }
}

// A hardcore level is marked by a frame around the lander, not by a tint that would hide its livery; the
// frame goes with the lander's picture in a crash.
TEST(LanderEffectsTest, AHardcoreLevelFramesTheLanderAndKeepsItsColours)
{
    for (const bool hardcore : {false, true})
    {
        SCOPED_TRACE(hardcore ? "hardcore" : "normal");
        std::vector<game::LevelSettings> levels{support::MakeLevel("Moon", 300.0f)};
        levels[0].IsHardcore = hardcore;
        GameWorld world(GameWorld::Options().WithLevels(std::move(levels)));
        world.StartPlayOn(0);
        world.Runner().RunFrames(2);
        const auto& picture =
            *Child(Lander(), game::LanderPictureName).GetComponent<engine::SpriteRenderer>();
        const auto& frame = *Child(Lander(), "HardcoreFrame").GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(picture.Color, (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
        EXPECT_EQ(frame.Color.a, hardcore ? 1.0f : 0.0f);
        EXPECT_TRUE(frame.Sprite.IsDrawable()) << "the frame's picture is built";

        game::LanderController::Instance()->ReportDeadlyCollision();
        world.Runner().RunFrames(1);
        EXPECT_FALSE(frame.Enabled());
    }
}

} // namespace
