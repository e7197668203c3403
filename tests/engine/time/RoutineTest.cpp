#include "engine/runtime/Engine.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using support::HookLog;
using support::HookRecorder;
using support::TestEngine;

namespace
{

/// Waits once and writes down the frame it came back on.
engine::Routine RecordResumeFrame(engine::detail::WaitAwaitable wait, const engine::Engine& engine,
                                  std::optional<std::uint64_t>& resumedOn)
{
    co_await wait;
    resumedOn = engine.GetTime().FrameCount();
}

struct WaitCase
{
    const char* name;
    engine::detail::WaitAwaitable wait;
    double frameSeconds;
    float timeScale;
    int expectedFrames; // after the frame it started in; -1: not within 100 frames
};

class RoutineWaitTest : public testing::TestWithParam<WaitCase>
{
};

TEST_P(RoutineWaitTest, ResumesOnTheExpectedFrame)
{
    const WaitCase& c = GetParam();
    TestEngine test;
    test.Engine().GetTime().SetTimeScale(c.timeScale);
    std::optional<std::uint64_t> startedOn;
    std::optional<std::uint64_t> resumedOn;
    test.AddRecorded("Owner").WhenFrame = [&](HookRecorder& self)
    {
        if (startedOn)
            return;
        startedOn = self.GetEngine().GetTime().FrameCount();
        self.StartRoutine(RecordResumeFrame(c.wait, self.GetEngine(), resumedOn));
    };

    test.RunFrames(101, c.frameSeconds);

    ASSERT_EQ(startedOn, 1u);
    if (c.expectedFrames < 0)
        EXPECT_EQ(resumedOn, std::nullopt);
    else
        EXPECT_EQ(resumedOn, *startedOn + c.expectedFrames);
}

INSTANTIATE_TEST_SUITE_P(
    RoutineTest, RoutineWaitTest,
    testing::Values(
        WaitCase{"RealQuarterSecondAt60", engine::WaitForRealSeconds(0.25), 1.0 / 60.0, 1.0f, 15},
        WaitCase{"RealTimeIgnoresAStoppedClock", engine::WaitForRealSeconds(0.25), 1.0 / 60.0, 0.0f, 15},
        WaitCase{"RealTimeIgnoresTheScale", engine::WaitForRealSeconds(0.1), 0.02, 3.0f, 5},
        WaitCase{"GameQuarterSecondAt60", engine::WaitForSeconds(0.25), 1.0 / 60.0, 1.0f, 15},
        WaitCase{"GameTenthAtFiftyFrames", engine::WaitForSeconds(0.1), 0.02, 1.0f, 5},
        WaitCase{"GameTimeAtHalfSpeed", engine::WaitForSeconds(0.1), 0.02, 0.5f, 10},
        WaitCase{"GameTimeStopped", engine::WaitForSeconds(0.1), 0.02, 0.0f, -1},
        WaitCase{"ZeroGameSecondsIsTheNextFrame", engine::WaitForSeconds(0.0), 0.02, 1.0f, 1},
        WaitCase{"NextFrame", engine::WaitForNextFrame(), 0.02, 1.0f, 1},
        WaitCase{"EndOfFrameIsTheSameFrame", engine::WaitForEndOfFrame(), 0.02, 1.0f, 0},
        WaitCase{"FixedStepIsTheNextFrameWithOne", engine::WaitForFixedStep(), 1.0 / 60.0, 1.0f, 1},
        WaitCase{"NoFixedStepWhileStopped", engine::WaitForFixedStep(), 0.02, 0.0f, -1}),
    [](const testing::TestParamInfo<WaitCase>& testInfo) { return testInfo.param.name; });

/// Logs every frame; the counter it holds shows whether its state still exists.
engine::Routine Steps(std::shared_ptr<HookLog> log, std::shared_ptr<int> steps)
{
    log->push_back("routine:started");
    for (;;)
    {
        co_await engine::WaitForNextFrame();
        log->push_back("routine:" + std::to_string(++*steps));
    }
}

TEST(RoutineTest, RunsAtOnceUpToItsFirstWait)
{
    TestEngine test;
    HookRecorder& owner = test.AddRecorded("Owner");
    test.TakeLog();

    owner.StartRoutine(Steps(test.SharedLog(), std::make_shared<int>()));

    EXPECT_EQ(test.Log(), (HookLog{"routine:started"}));
    EXPECT_EQ(test.Engine().RoutineCount(), 1u);
}

enum class OwnerEnd
{
    RemoveComponent,
    RemoveObject,
    SceneLoad,
};

class RoutineOwnerTest : public testing::TestWithParam<OwnerEnd>
{
};

TEST_P(RoutineOwnerTest, RoutineEndsWithItsOwnerAndFreesItsState)
{
    TestEngine test;
    engine::Engine& engine = test.Engine();
    engine.RegisterScene(1, "Empty", [](engine::Engine&) {});
    HookRecorder& owner = test.AddRecorded("Owner");
    owner.SetEnabled(false);
    const auto steps = std::make_shared<int>();
    owner.StartRoutine(Steps(test.SharedLog(), steps));
    test.RunFrames(1, 0.02);
    ASSERT_EQ(steps.use_count(), 2);
    test.TakeLog();

    switch (GetParam())
    {
    case OwnerEnd::RemoveComponent:
        owner.RemoveSelf();
        break;
    case OwnerEnd::RemoveObject:
        engine.Remove(owner.Owner());
        break;
    case OwnerEnd::SceneLoad:
        engine.LoadSceneAsync(1);
        break;
    }
    test.RunFrames(3, 0.02);

    EXPECT_EQ(test.Log(), (HookLog{"Owner:remove"}));
    EXPECT_EQ(engine.RoutineCount(), 0u);
    EXPECT_EQ(*steps, 1);
    EXPECT_EQ(steps.use_count(), 1);
}

INSTANTIATE_TEST_SUITE_P(RoutineTest, RoutineOwnerTest,
                         testing::Values(OwnerEnd::RemoveComponent, OwnerEnd::RemoveObject,
                                         OwnerEnd::SceneLoad),
                         [](const testing::TestParamInfo<OwnerEnd>& testInfo)
                         {
                             switch (testInfo.param)
                             {
                             case OwnerEnd::RemoveComponent:
                                 return "RemoveComponent";
                             case OwnerEnd::RemoveObject:
                                 return "RemoveObject";
                             case OwnerEnd::SceneLoad:
                                 return "SceneLoad";
                             }
                             return "Unknown";
                         });

TEST(RoutineTest, RoutineOfAnObjectKeptAcrossLoadsCarriesOn)
{
    TestEngine test;
    engine::Engine& engine = test.Engine();
    engine.RegisterScene(1, "Empty", [](engine::Engine&) {});
    engine::GameObject& keeper = engine.CreateObject("Keeper");
    engine.KeepAcrossLoads(keeper);
    engine.StartRoutine(keeper, Steps(test.SharedLog(), std::make_shared<int>()));

    engine.LoadSceneAsync(1);
    test.RunFrames(2, 0.02);

    EXPECT_EQ(test.Log(), (HookLog{"routine:started", "routine:1", "routine:2"}));
}

engine::Routine StartsAnother(engine::Engine& engine, const engine::Object& owner,
                              std::shared_ptr<HookLog> log)
{
    co_await engine::WaitForNextFrame();
    log->push_back("outer:resumed");
    engine.StartRoutine(owner, Steps(log, std::make_shared<int>()));
    co_await engine::WaitForEndOfFrame();
    log->push_back("outer:end of frame");
}

TEST(RoutineTest, RoutineStartedWhileResumingWaitsForALaterPhase)
{
    TestEngine test;
    engine::Engine& engine = test.Engine();
    engine::GameObject& owner = engine.CreateObject("Owner");
    engine.StartRoutine(owner, StartsAnother(engine, owner, test.SharedLog()));

    test.RunFrames(2, 0.02);

    EXPECT_EQ(test.Log(), (HookLog{"outer:resumed", "routine:started", "outer:end of frame", "routine:1"}));
}

} // namespace
