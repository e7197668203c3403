// The exhaust and the flame, against the lander's thrust and its engine budget running low.
#include "EffectsScene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/camera/EnableSpriteForThrust.h"
#include "game/camera/FlameFlicker.h"
#include "game/camera/LanderThrustParticles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
using support::EffectsScene;

void AddExhaust(engine::Engine& engine)
{
    engine::GameObject& exhaust = engine.CreateObject("Exhaust");
    exhaust.AddComponent<game::LanderThrustParticles>();
    engine::ParticleSystem& particles = exhaust.AddComponent<engine::ParticleSystem>();
    particles.RandomSeed = 7;
    particles.RateOverTime = 50.0f;
    particles.StartLifetime = 0.3f;
}

std::function<void(engine::Engine&)> FlameBlinking(float frequency)
{
    return [frequency](engine::Engine& engine)
    {
        engine::GameObject& flame = engine.CreateObject("Flame");
        flame.AddComponent<engine::SpriteRenderer>();
        flame.AddComponent<game::EnableSpriteForThrust>().LosingThrustFrequency = frequency;
    };
}

TEST(LanderThrustParticlesTest, EmitsExactlyWhileTheLanderThrusts)
{
    EffectsScene scene({.build = AddExhaust});
    auto& particles = scene.Find<engine::ParticleSystem>();
    scene.Frames(20);
    EXPECT_FALSE(particles.EmissionEnabled);
    EXPECT_EQ(particles.ParticleCount(), 0);

    scene.Lander().IsThrusting = true;
    scene.Frames(10);
    EXPECT_TRUE(particles.EmissionEnabled);
    EXPECT_NEAR(particles.ParticleCount(), 10, 1) << "50 a second over 0.2 s";

    scene.Lander().IsThrusting = false;
    scene.Frames(16);
    EXPECT_FALSE(particles.EmissionEnabled);
    EXPECT_EQ(particles.ParticleCount(), 0) << "the plume burns out within its lifetime";
}

TEST(LanderThrustParticlesTest, OnlyNewParticlesTakeTheFailingColour)
{
    EffectsScene scene({.build = AddExhaust});
    auto& particles = scene.Find<engine::ParticleSystem>();
    const auto& exhaust = scene.Find<game::LanderThrustParticles>();
    scene.SetLosingThrust(false);
    scene.Lander().IsThrusting = true;
    scene.Frames(5);
    for (const engine::Particle& particle : particles.Particles())
        EXPECT_EQ(particle.color, exhaust.ThrustNormal);

    scene.SetLosingThrust(true);
    scene.Frames(3);
    const auto isFailing = [&](const engine::Particle& p) { return p.color == exhaust.ThrustFailing; };
    const auto isNormal = [&](const engine::Particle& p) { return p.color == exhaust.ThrustNormal; };
    EXPECT_TRUE(std::ranges::any_of(particles.Particles(), isFailing));
    EXPECT_TRUE(std::ranges::any_of(particles.Particles(), isNormal)) << "emitted before keep their colour";
}

TEST(LanderThrustParticlesTest, WithoutALanderTheEmissionIsLeftAlone)
{
    EffectsScene scene({.withoutLander = true, .build = AddExhaust});
    scene.Frames(5);
    EXPECT_TRUE(scene.Find<engine::ParticleSystem>().EmissionEnabled);
}

/// The flame's visibility over a run of frames of the given real length.
std::vector<bool> FlameOver(EffectsScene& scene, int frames, float seconds)
{
    std::vector<bool> shown;
    for (int i = 0; i < frames; ++i)
    {
        scene.Frame(seconds);
        shown.push_back(scene.Find<engine::SpriteRenderer>().Enabled());
    }
    return shown;
}

/// Lengths of the runs of equal values, leaving out the unfinished last one.
std::vector<int> RunLengths(const std::vector<bool>& values)
{
    std::vector<int> runs;
    int length = 1;
    for (std::size_t i = 1; i < values.size(); ++i)
    {
        if (values[i] == values[i - 1])
        {
            ++length;
            continue;
        }
        runs.push_back(length);
        length = 1;
    }
    return runs;
}

TEST(EnableSpriteForThrustTest, HiddenWithoutThrustAndSteadyWithIt)
{
    EffectsScene scene({.build = FlameBlinking(1.0f)});
    scene.SetLosingThrust(false);
    for (const bool shown : FlameOver(scene, 10, EffectsScene::Step))
        EXPECT_FALSE(shown);
    scene.Lander().IsThrusting = true;
    for (const bool shown : FlameOver(scene, 200, EffectsScene::Step))
        EXPECT_TRUE(shown);
}

TEST(EnableSpriteForThrustTest, BlinksOnAndOffForTheFrequencyEachWhileLosingThrust)
{
    // A frame of 1/64 s adds up exactly, so each half-period is a whole number of frames.
    constexpr float kFrame = 1.0f / 64.0f;
    for (const float frequency : {1.0f, 0.25f})
    {
        SCOPED_TRACE(frequency);
        EffectsScene scene({.build = FlameBlinking(frequency)});
        scene.Lander().IsThrusting = true;
        scene.SetLosingThrust(true);

        const std::vector<int> runs = RunLengths(FlameOver(scene, 1000, kFrame));
        ASSERT_GE(runs.size(), 4u);
        for (const int run : runs)
            EXPECT_NEAR(static_cast<float>(run) * kFrame, frequency, kFrame * 1.01f);
    }
}

TEST(EnableSpriteForThrustTest, TheBlinkRunsOnGameTimeAndStandsStillWhenTheGameDoes)
{
    EffectsScene scene({.build = FlameBlinking(1.0f)});
    scene.Lander().IsThrusting = true;
    scene.SetLosingThrust(true);
    scene.Frames(10);
    scene.Freeze();
    const std::vector<bool> frozen = FlameOver(scene, 300, EffectsScene::Step);
    EXPECT_TRUE(std::ranges::all_of(frozen, [&](bool shown) { return shown == frozen.front(); }));
}

TEST(EnableSpriteForThrustTest, TheBlinkCarriesOverFromOneLosingSpellToTheNext)
{
    constexpr float kFrame = 1.0f / 64.0f;
    EffectsScene scene({.build = FlameBlinking(1.0f)});
    scene.Lander().IsThrusting = true;
    scene.SetLosingThrust(true);
    // A quarter of the way through the first shown half-period.
    FlameOver(scene, 16, kFrame);

    scene.SetLosingThrust(false);
    for (const bool shown : FlameOver(scene, 100, kFrame))
        EXPECT_TRUE(shown) << "steady again once thrust has to regain";

    scene.SetLosingThrust(true);
    const std::vector<bool> shown = FlameOver(scene, 100, kFrame);
    const auto firstHidden = std::ranges::find(shown, false) - shown.begin();
    EXPECT_NEAR(static_cast<float>(firstHidden) * kFrame, 0.75f, kFrame * 1.01f)
        << "the countdown went on from where it stood";
}

TEST(FlameFlickerTest, TheFlameWaversAroundItsLengthOnGameTime)
{
    EffectsScene scene({.build = [](engine::Engine& engine)
                        {
                            engine::GameObject& flame = engine.CreateObject("Flame");
                            flame.GetTransform().SetLocalScale({2.0f, 3.0f, 1.0f});
                            flame.AddComponent<game::FlameFlicker>().Strength = 0.2f;
                        }});
    const engine::Transform& flame = scene.Engine().Find("Flame")->GetTransform();
    float shortest = 3.0f;
    float longest = 3.0f;
    for (int i = 0; i < 100; ++i)
    {
        scene.Frame();
        shortest = std::min(shortest, flame.LocalScale().y);
        longest = std::max(longest, flame.LocalScale().y);
        EXPECT_EQ(flame.LocalScale().x, 2.0f);
    }
    EXPECT_GE(shortest, 3.0f * 0.8f);
    EXPECT_LE(longest, 3.0f * 1.2f);
    EXPECT_GT(longest - shortest, 0.5f);

    scene.Freeze();
    const float frozen = flame.LocalScale().y;
    scene.Frames(20);
    EXPECT_EQ(flame.LocalScale().y, frozen);
}
} // namespace
