#include "engine/render/ParticleSystem.h"

#include "engine/runtime/Engine.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using engine::Particle;
using engine::ParticleSystem;
using engine::Vec3;

namespace
{

/// A particle system with a fixed seed and long-lived particles, advanced by hand in exact binary steps.
class ParticleSystemTest : public testing::Test
{
protected:
    ParticleSystem& AddSystem(std::uint64_t seed = 7)
    {
        auto& system = m_Test.Engine().CreateObject("Particles").AddComponent<ParticleSystem>();
        system.RandomSeed = seed;
        system.StartLifetime = 100.0f;
        system.RateOverTime = 10.0f;
        return system;
    }

    static void Advance(ParticleSystem& system, int steps, float seconds = 0.25f)
    {
        for (int i = 0; i < steps; ++i)
            system.Advance(seconds);
    }

    support::TestEngine m_Test;
};

TEST_F(ParticleSystemTest, EmitsAtItsConstantRateWhilePlayingWithEmissionOn)
{
    ParticleSystem& system = AddSystem();
    EXPECT_TRUE(system.IsPlaying()) << "plays on creation";
    Advance(system, 8); // 2.5 births per step
    EXPECT_EQ(system.ParticleCount(), 20);

    system.EmissionEnabled = false;
    Advance(system, 4);
    EXPECT_EQ(system.ParticleCount(), 20);
    system.EmissionEnabled = true;
    system.RateOverTime = 4.0f;
    Advance(system, 4);
    EXPECT_EQ(system.ParticleCount(), 24);
}

TEST_F(ParticleSystemTest, FollowsTheFramesGameTimeAndStandsStillAtTimeScaleZero)
{
    ParticleSystem& system = AddSystem();
    m_Test.RunFrames(8, 0.125);
    EXPECT_EQ(system.ParticleCount(), 10);
    m_Test.Engine().GetTime().SetTimeScale(0.0f);
    const Particle before = system.Particles()[0];
    m_Test.RunFrames(8, 0.125);
    EXPECT_EQ(system.ParticleCount(), 10);
    EXPECT_EQ(system.Particles()[0].position, before.position);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetimeAndNeverExceedTheMaximum)
{
    ParticleSystem& system = AddSystem();
    system.StartLifetime = 1.0f;
    Advance(system, 40);
    EXPECT_EQ(system.ParticleCount(), 10) << "one second's worth of births is alive";
    for (const Particle& particle : system.Particles())
    {
        EXPECT_GT(particle.remainingLifetime, 0.0f);
        EXPECT_EQ(particle.startLifetime, 1.0f);
    }

    system.SetMaxParticles(4);
    EXPECT_EQ(system.ParticleCount(), 4);
    Advance(system, 40);
    EXPECT_EQ(system.ParticleCount(), 4);
}

TEST_F(ParticleSystemTest, PauseFreezesStopEndsBirthsAndClearEmpties)
{
    ParticleSystem& system = AddSystem();
    Advance(system, 4);
    system.Pause();
    const std::vector<Particle> frozen(system.Particles().begin(), system.Particles().end());
    Advance(system, 4);
    ASSERT_EQ(system.ParticleCount(), static_cast<int>(frozen.size()));
    EXPECT_EQ(system.Particles()[3].position, frozen[3].position);
    EXPECT_EQ(system.Particles()[3].remainingLifetime, frozen[3].remainingLifetime);

    system.Play();
    system.Stop();
    EXPECT_FALSE(system.IsEmitting());
    Advance(system, 4);
    EXPECT_EQ(system.ParticleCount(), 10) << "no births after Stop";
    EXPECT_NE(system.Particles()[3].position, frozen[3].position) << "the live ones fly on";

    system.Clear();
    EXPECT_EQ(system.ParticleCount(), 0);
    system.Play();
    Advance(system, 4);
    EXPECT_EQ(system.ParticleCount(), 10);
}

TEST_F(ParticleSystemTest, WithoutLoopingEmissionEndsAfterTheDurationAndThePlayingEnds)
{
    ParticleSystem& system = AddSystem();
    system.Looping = false;
    system.Duration = 1.0f;
    system.StartLifetime = 0.5f;
    system.RateOverTime = 8.0f;
    Advance(system, 4);
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsPlaying());
    Advance(system, 2);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsPlaying());
    system.Play();
    Advance(system, 1);
    EXPECT_EQ(system.ParticleCount(), 2) << "playing again starts a new cycle";
}

// A pre-fill in one call must give the field that playing the time out frame by frame gives.
TEST_F(ParticleSystemTest, SimulatingAtOnceMatchesSmallStepsAndLeavesTheSystemPaused)
{
    ParticleSystem& atOnce = AddSystem(11);
    ParticleSystem& stepped = AddSystem(11);
    for (ParticleSystem* system : {&atOnce, &stepped})
    {
        system->StartLifetime = 50.0f;
        system->RateOverTime = 2.0f;
        system->GravityModifier = 0.1f;
    }
    atOnce.Simulate(45.0f, true);
    Advance(stepped, 720, 1.0f / 16.0f);

    EXPECT_TRUE(atOnce.IsPaused());
    ASSERT_EQ(atOnce.ParticleCount(), 90);
    ASSERT_EQ(stepped.ParticleCount(), 90);
    const auto near = [](float a, float b) { return std::fabs(a - b) <= 1e-3f + 1e-4f * std::fabs(b); };
    for (std::size_t i = 0; i < 90; ++i)
    {
        const Particle& a = atOnce.Particles()[i];
        const Particle& b = stepped.Particles()[i];
        EXPECT_TRUE(near(a.position.x, b.position.x) && near(a.position.y, b.position.y) &&
                    near(a.position.z, b.position.z))
            << "particle " << i << " at " << a.position.y << " instead of " << b.position.y;
        EXPECT_TRUE(near(a.velocity.y, b.velocity.y)) << "particle " << i;
        EXPECT_NEAR(a.remainingLifetime, b.remainingLifetime, 1e-3f) << "particle " << i;
    }
    // Births are spread over the whole time: the oldest has lived almost 45 s, the youngest hardly at all.
    const auto [youngest, oldest] = std::minmax_element(
        atOnce.Particles().begin(), atOnce.Particles().end(),
        [](const Particle& a, const Particle& b) { return a.remainingLifetime > b.remainingLifetime; });
    EXPECT_GT(youngest->remainingLifetime, 49.0f);
    EXPECT_LT(oldest->remainingLifetime, 6.0f);

    atOnce.Play();
    Advance(atOnce, 2);
    EXPECT_EQ(atOnce.ParticleCount(), 91);
}

TEST_F(ParticleSystemTest, TheSeedFixesTheParticles)
{
    ParticleSystem& first = AddSystem(3);
    ParticleSystem& same = AddSystem(3);
    ParticleSystem& other = AddSystem(4);
    for (ParticleSystem* system : {&first, &same, &other})
        Advance(*system, 2);
    ASSERT_EQ(first.ParticleCount(), 5);
    for (std::size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(first.Particles()[i].position, same.Particles()[i].position);
        EXPECT_EQ(first.Particles()[i].velocity, same.Particles()[i].velocity);
    }
    EXPECT_NE(first.Particles()[0].velocity, other.Particles()[0].velocity);
}

TEST_F(ParticleSystemTest, LiveParticlesCanBeReadChangedAndWrittenBack)
{
    ParticleSystem& system = AddSystem();
    Advance(system, 4);
    std::vector<Particle> buffer(4);
    EXPECT_EQ(system.GetParticles(buffer), 4) << "only as many as fit";
    buffer.resize(static_cast<std::size_t>(system.ParticleCount()));
    ASSERT_EQ(system.GetParticles(buffer), 10);
    for (Particle& particle : buffer)
        particle.color.a = 0.25f;
    buffer[0].remainingLifetime = 0.0f;
    system.SetParticles(buffer);

    ASSERT_EQ(system.ParticleCount(), 9) << "a particle written back without lifetime is gone";
    for (const Particle& particle : system.Particles())
    {
        EXPECT_EQ(particle.color.a, 0.25f);
        EXPECT_EQ(particle.color.r, 1.0f);
    }
}

TEST_F(ParticleSystemTest, ARunningSystemKeepsItsStorage)
{
    ParticleSystem& system = AddSystem();
    system.SetMaxParticles(50);
    system.StartLifetime = 0.6f;
    system.RateOverTime = 200.0f;
    Advance(system, 1, 0.02f);
    const Particle* storage = system.Particles().data();
    m_Test.RunFrames(300, 0.02);
    EXPECT_EQ(system.ParticleCount(), 50);
    EXPECT_EQ(system.Particles().data(), storage) << "no reallocation while particles come and go";

    // A copy made from a template takes its full space up front too.
    engine::GameObject& source = m_Test.Engine().CreateTemplate("Exhaust");
    source.AddComponent<ParticleSystem>().SetMaxParticles(64);
    engine::GameObject& copy = m_Test.Engine().Instantiate(source, nullptr);
    auto* copied = copy.GetComponent<ParticleSystem>();
    copied->RateOverTime = 500.0f;
    copied->Advance(0.02f);
    const Particle* copiedStorage = copied->Particles().data();
    copied->Advance(0.2f);
    EXPECT_EQ(copied->ParticleCount(), 64);
    EXPECT_EQ(copied->Particles().data(), copiedStorage);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAndLocalOnesMoveWithTheObject)
{
    ParticleSystem& world = AddSystem();
    ParticleSystem& local = AddSystem();
    for (ParticleSystem* system : {&world, &local})
    {
        system->Shape = engine::ParticleShape::Box;
        system->BoxSize = {0.0f, 0.0f, 0.0f};
        system->StartSpeed = 0.0f;
        system->RateOverTime = 4.0f;
        system->Owner().GetTransform().SetPosition({5.0f, 6.0f, 0.0f});
    }
    world.SimulationSpace = engine::ParticleSimulationSpace::World;
    Advance(world, 1);
    Advance(local, 1);
    EXPECT_EQ(world.Particles()[0].position, (Vec3{5.0f, 6.0f, 0.0f}));
    EXPECT_EQ(local.Particles()[0].position, (Vec3{0.0f, 0.0f, 0.0f}));
}

TEST_F(ParticleSystemTest, ConeParticlesFlyWithinTheConeTurnedWithTheObject)
{
    ParticleSystem& system = AddSystem();
    system.SimulationSpace = engine::ParticleSimulationSpace::World;
    system.ConeAngle = 20.0f;
    system.ConeRadius = 0.5f;
    system.StartSpeed = 2.0f;
    system.RateOverTime = 40.0f;
    // Turned so the cone's +z axis points down the world's -y.
    system.Owner().GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    Advance(system, 1);
    ASSERT_EQ(system.ParticleCount(), 10);
    const float cosLimit = std::cos(20.0f * std::numbers::pi_v<float> / 180.0f);
    for (const Particle& particle : system.Particles())
    {
        EXPECT_NEAR(particle.velocity.Length(), 2.0f, 1e-4f);
        EXPECT_GE(-particle.velocity.y / 2.0f, cosLimit - 1e-4f);
    }
}

} // namespace
