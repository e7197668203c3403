#include "engine/time/Time.h"

#include "engine/runtime/Engine.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <optional>

using support::HookRecorder;
using support::TestEngine;

namespace
{

constexpr double kStep = 0.02f;
// The game time that the default eight fixed steps cover.
constexpr double kDefaultCap = 8 * kStep;

struct ClockCase
{
    const char* name;
    double frameSeconds;
    float timeScale;
    int maxStepsPerFrame;
    int frames;
    double expectedDelta; // game seconds a frame adds
    int expectedSteps;
};

class FrameClocks : public testing::TestWithParam<ClockCase>
{
};

TEST_P(FrameClocks, GameTimeAdvancesAsFarAsTheFixedStepsAndRealTimeByTheWholeFrame)
{
    const ClockCase& c = GetParam();
    engine::EngineConfig config;
    config.maxFixedStepsPerFrame = c.maxStepsPerFrame;
    TestEngine test(config);
    engine::Time& time = test.Engine().GetTime();
    time.SetTimeScale(c.timeScale);
    int steps = 0;
    float frameDelta = -1.0f;
    float frameUnscaledDelta = -1.0f;
    HookRecorder& probe = test.AddRecorded("Probe");
    probe.WhenFixedStep = [&](HookRecorder&) { ++steps; };
    probe.WhenFrame = [&](HookRecorder&)
    {
        frameDelta = time.DeltaTime();
        frameUnscaledDelta = time.UnscaledDeltaTime();
    };

    test.RunFrames(c.frames, c.frameSeconds);

    EXPECT_EQ(steps, c.expectedSteps);
    EXPECT_NEAR(frameDelta, c.expectedDelta, 1e-7);
    EXPECT_FLOAT_EQ(frameUnscaledDelta, static_cast<float>(c.frameSeconds));
    EXPECT_NEAR(time.GameTime(), c.frames * c.expectedDelta, 1e-6);
    EXPECT_NEAR(time.RealTime(), c.frames * c.frameSeconds, 1e-9);
    // Physics never falls behind game time by a step or more, nor runs ahead of it.
    const double stepped = steps * kStep;
    EXPECT_GT(time.GameTime(), stepped - 1e-6);
    EXPECT_LT(time.GameTime(), stepped + kStep);
}

INSTANTIATE_TEST_SUITE_P(
    TimeTest, FrameClocks,
    testing::Values(ClockCase{"HalfSpeed", 0.05, 0.5f, 8, 4, 0.025, 5},
                    ClockCase{"Stopped", 0.05, 0.0f, 8, 4, 0.0, 0},
                    ClockCase{"HardcoreSpeed", 1.0 / 60.0, 1.35f, 8, 60, 1.35f / 60.0, 67},
                    ClockCase{"FrameAtTheCap", 0.16, 1.0f, 8, 2, kDefaultCap, 16},
                    ClockCase{"HalfSecondFrames", 0.5, 1.0f, 8, 3, kDefaultCap, 24},
                    ClockCase{"LongFramesAtHardcoreSpeed", 0.2, 1.35f, 8, 3, kDefaultCap, 24},
                    ClockCase{"LongFramesAtHalfSpeed", 0.5, 0.5f, 8, 2, kDefaultCap, 16},
                    ClockCase{"LongFramesStopped", 0.5, 0.0f, 8, 2, 0.0, 0},
                    ClockCase{"LowerCap", 0.1, 1.0f, 3, 2, 3 * kStep, 6}),
    [](const testing::TestParamInfo<ClockCase>& testInfo) { return testInfo.param.name; });

engine::Routine RecordWake(engine::detail::WaitAwaitable wait, const engine::Time& time,
                           std::optional<double>& wokeAtRealTime)
{
    co_await wait;
    wokeAtRealTime = time.RealTime();
}

TEST(TimeTest, GameTimeWaitsLastTheirStepsOnLongFramesAndRealTimeWaitsDoNot)
{
    TestEngine test;
    engine::Engine& engine = test.Engine();
    engine::GameObject& owner = engine.CreateObject("Owner");
    engine::GameObject& debris = engine.CreateObject("Debris");
    std::optional<double> gameWake;
    std::optional<double> realWake;
    engine.StartRoutine(owner, RecordWake(engine::WaitForSeconds(0.4), engine.GetTime(), gameWake));
    engine.StartRoutine(owner, RecordWake(engine::WaitForRealSeconds(0.4), engine.GetTime(), realWake));
    engine.Remove(debris, 0.4);
    engine::Ref<engine::GameObject> debrisRef(debris);

    test.RunFrames(2, 0.5);
    EXPECT_EQ(realWake, 0.5);
    EXPECT_FALSE(gameWake) << "two frames of 0.5 s step only 0.32 s of game time";
    EXPECT_TRUE(debrisRef);

    test.RunFrames(1, 0.5);
    EXPECT_EQ(gameWake, 1.5);
    EXPECT_FALSE(debrisRef);
}

} // namespace
