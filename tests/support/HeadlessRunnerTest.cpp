#include "support/HeadlessRunner.h"

#include "support/TestEngine.h"

#include <gtest/gtest.h>

using support::TestEngine;

namespace
{

TEST(HeadlessRunnerTest, RunsWholeFramesOfItsFixedLength)
{
    TestEngine test;
    engine::HeadlessRunner runner(test.Engine());

    runner.RunFor(0.25);
    EXPECT_EQ(test.Engine().GetTime().FrameCount(), 15u);
    runner.RunFrames(3);
    EXPECT_EQ(test.Engine().GetTime().FrameCount(), 18u);
    EXPECT_DOUBLE_EQ(test.Engine().GetTime().RealTime(), 18.0 / 60.0);
}

TEST(HeadlessRunnerTest, RunUntilStopsAtTheConditionTheTimeLimitOrAQuit)
{
    TestEngine test;
    engine::Engine& engine = test.Engine();
    engine::HeadlessRunner runner(engine, 0.1);

    EXPECT_TRUE(runner.RunUntil([&] { return engine.GetTime().FrameCount() == 3; }, 10.0));
    EXPECT_EQ(engine.GetTime().FrameCount(), 3u);
    EXPECT_FALSE(runner.RunUntil([] { return false; }, 0.5));
    EXPECT_EQ(engine.GetTime().FrameCount(), 8u);

    test.AddRecorded("Quitter").WhenFrame = [](support::HookRecorder& self)
    { self.GetEngine().RequestQuit(); };
    EXPECT_FALSE(runner.RunUntil([] { return false; }, 10.0));
    EXPECT_EQ(engine.GetTime().FrameCount(), 9u);
}

} // namespace
