// The ambient particle field: filled before the menu shows, thickened by a fast fall, frozen and faded out
// at the approach.
#include "EffectsScene.h"
#include "engine/render/ParticleSystem.h"
#include "game/camera/ParticlePauseOnApproach.h"
#include "game/camera/ParticleSimulationInFirstUpdate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
using support::EffectsScene;

constexpr float kRate = 10.0f;

void AddField(engine::Engine& engine)
{
    engine::GameObject& field = engine.CreateObject("Field");
    engine::ParticleSystem& particles = field.AddComponent<engine::ParticleSystem>();
    particles.RandomSeed = 5;
    particles.Shape = engine::ParticleShape::Box;
    particles.BoxSize = {20.0f, 20.0f, 20.0f};
    particles.SimulationSpace = engine::ParticleSimulationSpace::World;
    particles.RateOverTime = kRate;
    particles.StartLifetime = 3.0f;
    particles.StartSpeed = 1.0f;
    field.AddComponent<game::ParticleSimulationInFirstUpdate>();
    field.AddComponent<game::ParticlePauseOnApproach>();
}

TEST(ParticleSimulationInFirstUpdateTest, TheFieldIsFullWhenTheMenuFirstShows)
{
    EffectsScene scene({.build = AddField, .play = false});
    ASSERT_TRUE(scene.Levels().IsShowingMenu);
    ASSERT_EQ(scene.Engine().GetTime().TimeScale(), 0.0f) << "no physics step runs behind the menu";
    const auto& particles = scene.Find<engine::ParticleSystem>();
    // A tenth of the rate over 45 s, every particle still alive at 45 s of lifetime.
    EXPECT_EQ(particles.ParticleCount(), 45);
    EXPECT_TRUE(particles.IsPlaying());
    EXPECT_EQ(particles.RateOverTime, kRate);
    EXPECT_EQ(particles.StartLifetime, 14.0f) << "a fixed lifetime, not the one found before";

    const auto lifetimes = [&]
    {
        std::vector<float> left;
        for (const engine::Particle& particle : particles.Particles())
            left.push_back(particle.remainingLifetime);
        return left;
    }();
    EXPECT_LT(*std::ranges::min_element(lifetimes), 2.0f) << "spread over the whole 45 s";
    EXPECT_GT(*std::ranges::max_element(lifetimes), 43.0f);
}

TEST(ParticleSimulationInFirstUpdateTest, ThePreFillRunsOncePerComponent)
{
    EffectsScene scene({.build = AddField, .play = false});
    auto& particles = scene.Find<engine::ParticleSystem>();
    particles.Clear();
    scene.Frames(5);
    scene.Find<game::ParticleSimulationInFirstUpdate>().SimulateIfNeeded();
    EXPECT_EQ(particles.ParticleCount(), 0);

    scene.StartPlay();
    // The play load's own frame still ran at the menu's time scale: the first physics step comes next.
    scene.Frame();
    EXPECT_NEAR(scene.Find<engine::ParticleSystem>().ParticleCount(), 45, 1)
        << "a new attempt fills its own field";
}

TEST(ParticleSimulationInFirstUpdateTest, AFastFallThickensTheField)
{
    struct Case
    {
        float velocity;
        float rate;
    };
    EffectsScene scene({.build = AddField});
    for (const Case& c : {Case{3.0f, 5.0f}, Case{5.0f, 5.0f}, Case{5.01f, 20.0f}, Case{15.0f, 20.0f}})
    {
        SCOPED_TRACE(c.velocity);
        scene.Lander().CurrentVelocity = c.velocity;
        scene.Frame();
        EXPECT_EQ(scene.Find<engine::ParticleSystem>().RateOverTime, c.rate);
    }
}

TEST(ParticlePauseOnApproachTest, FreezesAndFadesTheFieldInASecondOfGameTime)
{
    EffectsScene scene({.build = AddField});
    auto& particles = scene.Find<engine::ParticleSystem>();
    scene.Frames(10);
    scene.Levels().ApproachingPlanet = true;
    scene.Frame();
    const std::vector<engine::Particle> atApproach(particles.Particles().begin(),
                                                   particles.Particles().end());
    ASSERT_FALSE(atApproach.empty());

    scene.Frames(24);
    ASSERT_EQ(particles.ParticleCount(), static_cast<int>(atApproach.size()));
    for (std::size_t i = 0; i < atApproach.size(); ++i)
    {
        EXPECT_EQ(particles.Particles()[i].position, atApproach[i].position) << "frozen in place";
        EXPECT_NEAR(particles.Particles()[i].color.a, 0.5f, 1e-4f);
    }

    scene.Frames(30);
    EXPECT_EQ(scene.Find<game::ParticlePauseOnApproach>().AlphaValue, 0.0f);
    EXPECT_FALSE(particles.IsEmitting());
    for (const engine::Particle& particle : particles.Particles())
        EXPECT_EQ(particle.color.a, 0.0f);
}

TEST(ParticlePauseOnApproachTest, LeavesTheFieldAloneBeforeTheApproach)
{
    EffectsScene scene({.build = AddField});
    scene.Frames(30);
    const auto& particles = scene.Find<engine::ParticleSystem>();
    EXPECT_TRUE(particles.IsEmitting());
    EXPECT_EQ(scene.Find<game::ParticlePauseOnApproach>().AlphaValue, 1.0f);
    for (const engine::Particle& particle : particles.Particles())
        EXPECT_EQ(particle.color.a, 1.0f);
}

} // namespace
