// What the lander's crash sets off: the explosion's burst, the picture that goes, the camera's shake.
#include "EffectsScene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/camera/CrashScreenShake.h"
#include "game/camera/LanderExplosion.h"
#include "game/camera/SpriteDisableOnCollision.h"

#include <gtest/gtest.h>

namespace
{
using support::EffectsScene;

// Ten particles over a tenth of a second, living long enough to be counted.
void AddExplosion(engine::Engine& engine)
{
    engine::GameObject& object = engine.CreateObject("Explosion");
    engine::ParticleSystem& particles = object.AddComponent<engine::ParticleSystem>();
    particles.RandomSeed = 11;
    particles.Looping = false;
    particles.Duration = 0.1f;
    particles.RateOverTime = 100.0f;
    particles.StartLifetime = 5.0f;
    object.AddComponent<game::LanderExplosion>();
}

TEST(LanderExplosionTest, StaysSilentUntilTheCrashThenBursts)
{
    EffectsScene scene({.build = AddExplosion});
    auto& particles = scene.Find<engine::ParticleSystem>();
    scene.Frames(20);
    EXPECT_FALSE(particles.EmissionEnabled);
    EXPECT_EQ(particles.ParticleCount(), 0);

    scene.Lander().OnDeadlyCollision.Invoke();
    EXPECT_TRUE(particles.IsPlaying());
    scene.Frames(10);
    EXPECT_EQ(particles.ParticleCount(), 10);
}

TEST(LanderExplosionTest, EachRaiseClearsAndReplaysTheBurst)
{
    EffectsScene scene({.build = AddExplosion});
    auto& particles = scene.Find<engine::ParticleSystem>();
    scene.Lander().OnDeadlyCollision.Invoke();
    scene.Frames(20);
    ASSERT_EQ(particles.ParticleCount(), 10);

    scene.Lander().OnDeadlyCollision.Invoke();
    EXPECT_EQ(particles.ParticleCount(), 0);
    scene.Frames(20);
    EXPECT_EQ(particles.ParticleCount(), 10) << "a whole new burst, though the first one's cycle was over";
}

TEST(LanderExplosionTest, WithoutALanderItOnlySilencesItsParticles)
{
    EffectsScene scene({.withoutLander = true, .build = AddExplosion});
    scene.Frames(10);
    EXPECT_FALSE(scene.Find<engine::ParticleSystem>().EmissionEnabled);
    EXPECT_EQ(scene.Find<engine::ParticleSystem>().ParticleCount(), 0);
}

TEST(SpriteDisableOnCollisionTest, HidesItsPictureAndRemovesTheExtraObjectIfAny)
{
    for (const bool withExtra : {true, false})
    {
        SCOPED_TRACE(withExtra ? "with an extra object" : "without one");
        EffectsScene scene({.build = [withExtra](engine::Engine& engine)
                            {
                                engine::GameObject& picture = engine.CreateObject("Picture");
                                picture.AddComponent<engine::SpriteRenderer>();
                                auto& hider = picture.AddComponent<game::SpriteDisableOnCollision>();
                                engine::GameObject& extra = engine.CreateObject("Extra");
                                if (withExtra)
                                    hider.SetAdditionalObjectToDestroy(&extra);
                            }});
        scene.Frames(3);
        ASSERT_TRUE(scene.Find<engine::SpriteRenderer>().Enabled());

        scene.Lander().OnDeadlyCollision.Invoke();
        scene.Frame();
        EXPECT_FALSE(scene.Find<engine::SpriteRenderer>().Enabled());
        EXPECT_EQ(scene.Engine().Find("Extra") == nullptr, withExtra);
        EXPECT_NE(scene.Engine().Find("Picture"), nullptr);
    }
}

TEST(CrashScreenShakeTest, ShakesOnRealTimeAndPutsTheCameraBack)
{
    constexpr engine::Vec3 kRest{3.0f, 50.0f, -30.0f};
    EffectsScene scene({.build = [](engine::Engine& engine)
                        {
                            engine::GameObject& camera = engine.CreateObject("Camera");
                            camera.GetTransform().SetPosition(kRest);
                            camera.AddComponent<game::CrashScreenShake>();
                        }});
    engine::Transform& camera = scene.Engine().Find("Camera")->GetTransform();
    scene.Frames(5);
    EXPECT_EQ(camera.Position(), kRest) << "still before a crash";

    scene.Lander().OnDeadlyCollision.Invoke();
    // The game stops right after a crash; the shake must not stop with it.
    scene.Freeze();
    float largest = 0.0f;
    for (int i = 0; i < 40; ++i)
    {
        scene.Frame();
        const engine::Vec3 shift = camera.Position() - kRest;
        largest = std::max({largest, std::fabs(shift.x), std::fabs(shift.y)});
        EXPECT_EQ(shift.z, 0.0f);
        EXPECT_LE(std::max(std::fabs(shift.x), std::fabs(shift.y)), 0.6f);
    }
    EXPECT_GT(largest, 0.1f);
    EXPECT_FALSE(scene.Find<game::CrashScreenShake>().IsShaking());
    EXPECT_EQ(camera.Position(), kRest);
}

TEST(CrashScreenShakeTest, AMoveOfTheCameraDuringTheShakeIsKept)
{
    EffectsScene scene({.build = [](engine::Engine& engine)
                        { engine.CreateObject("Camera").AddComponent<game::CrashScreenShake>(); }});
    engine::Transform& camera = scene.Engine().Find("Camera")->GetTransform();
    scene.Lander().OnDeadlyCollision.Invoke();
    scene.Frames(5);
    // As the following camera would: it sets the height afresh and leaves the sideways shift alone.
    camera.SetPosition({camera.Position().x, 20.0f, 0.0f});
    scene.Frames(40);
    EXPECT_EQ(camera.Position(), (engine::Vec3{0.0f, 20.0f, 0.0f}));
}

} // namespace
