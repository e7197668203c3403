#include "engine/render/ParticleColorGradient.h"

#include "engine/render/ParticleSystem.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace
{
using engine::Color;
using engine::ParticleColorGradient;

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kAmber{1.0f, 0.6f, 0.2f, 0.8f};
constexpr Color kClear{1.0f, 0.2f, 0.2f, 0.0f};

void ExpectColor(Color actual, Color expected)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

TEST(ParticleColorGradientTest, BlendsBetweenKeysAndHoldsOutsideThem)
{
    const ParticleColorGradient gradient{{0.2f, kWhite}, {0.6f, kAmber}, {1.0f, kClear}};
    struct Case
    {
        float life;
        Color expected;
    };
    for (const Case& c :
         {Case{-1.0f, kWhite}, Case{0.0f, kWhite}, Case{0.2f, kWhite}, Case{0.4f, {1.0f, 0.8f, 0.6f, 0.9f}},
          Case{0.6f, kAmber}, Case{0.8f, {1.0f, 0.4f, 0.2f, 0.4f}}, Case{1.0f, kClear}, Case{3.0f, kClear}})
    {
        SCOPED_TRACE(c.life);
        ExpectColor(gradient.Evaluate(c.life), c.expected);
    }
}

TEST(ParticleColorGradientTest, EmptyIsWhiteAndKeysPastTheLimitAreLeftOut)
{
    ExpectColor(ParticleColorGradient{}.Evaluate(0.5f), kWhite);
    const ParticleColorGradient crowded{
        {0.0f, kWhite}, {0.1f, kWhite}, {0.2f, kWhite}, {1.0f, kClear}, {1.0f, kAmber}};
    EXPECT_EQ(crowded.KeyCount(), ParticleColorGradient::MaxKeys);
    ExpectColor(crowded.Evaluate(1.0f), kClear);
}

TEST(ParticleColorGradientTest, AParticleIsDrawnInItsOwnColourTimesTheGradientAtItsAge)
{
    support::TestEngine test;
    auto& system = test.Engine().CreateObject("Particles").AddComponent<engine::ParticleSystem>();
    system.ColorOverLifetime = {{0.0f, kWhite}, {1.0f, kClear}};
    engine::Particle particle;
    particle.color = {0.5f, 1.0f, 1.0f, 1.0f};
    particle.startLifetime = 2.0f;
    particle.remainingLifetime = 1.0f;
    ExpectColor(system.DisplayColor(particle), {0.5f, 0.6f, 0.6f, 0.5f});
    {
        SCOPED_TRACE("a copy draws the same");
        ExpectColor(engine::ParticleSystem(system).DisplayColor(particle), {0.5f, 0.6f, 0.6f, 0.5f});
    }

    SCOPED_TRACE("no lifetime reads as just born");
    particle.startLifetime = 0.0f;
    ExpectColor(system.DisplayColor(particle), particle.color);
}

} // namespace
