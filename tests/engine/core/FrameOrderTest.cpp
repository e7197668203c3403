#include "engine/runtime/Engine.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using support::HookLog;
using support::HookRecorder;
using support::TestEngine;

namespace
{

/// Physics that only writes down when it is stepped and asked for its contacts.
class RecordingPhysics final : public engine::PhysicsBackend
{
public:
    explicit RecordingPhysics(std::shared_ptr<HookLog> log) : m_Log(std::move(log)) {}
    void Step(float seconds) override
    {
        m_Log->push_back("physics:step");
        StepSeconds.push_back(seconds);
    }
    void DeliverContacts() override { m_Log->push_back("physics:contacts"); }

    std::vector<float> StepSeconds;

private:
    std::shared_ptr<HookLog> m_Log;
};

engine::Routine LogAfter(engine::detail::WaitAwaitable wait, std::shared_ptr<HookLog> log, std::string entry)
{
    co_await wait;
    log->push_back(entry);
}

TEST(FrameOrderTest, OneFrameRunsItsPhasesInOrder)
{
    TestEngine test;
    engine::Engine& engine = test.Engine();
    const auto log = test.SharedLog();
    engine.SetPhysics(std::make_unique<RecordingPhysics>(log));
    engine.RegisterScene(1, "Next",
                         [&](engine::Engine& target)
                         {
                             auto& created = target.CreateObject("New").AddComponent<HookRecorder>();
                             created.Name = "New";
                             created.Log = log;
                         });
    HookRecorder& survivor = test.AddRecorded("Survivor");
    engine.KeepAcrossLoads(survivor.Owner());
    engine::GameObject& timed = engine.CreateObject("Timed");
    test.Record(timed, "Timed").SetEnabled(false);
    engine.KeepAcrossLoads(timed);
    engine::GameObject& deferred = engine.CreateObject("Deferred");
    test.Record(deferred, "Deferred").SetEnabled(false);
    engine.KeepAcrossLoads(deferred);
    test.AddRecorded("Old").SetEnabled(false);
    test.RunFrames(1, 0.02);
    test.TakeLog();

    engine.MainThread().Post([log] { log->push_back("job"); });
    engine.LoadSceneAsync(1)->OnCompleted([log] { log->push_back("load:completed"); });
    engine.SceneLoaded().Subscribe([log](const engine::Scene&, engine::SceneLoadMode)
                                   { log->push_back("notify"); });
    engine.SceneActivating().Subscribe([log](int buildIndex)
                                       { log->push_back("activating:" + std::to_string(buildIndex)); });
    survivor.StartRoutine(LogAfter(engine::WaitForSeconds(0.01), log, "routine:game"));
    survivor.StartRoutine(LogAfter(engine::WaitForRealSeconds(0.01), log, "routine:real"));
    survivor.StartRoutine(LogAfter(engine::WaitForNextFrame(), log, "routine:next"));
    survivor.StartRoutine(LogAfter(engine::WaitForEndOfFrame(), log, "routine:end"));
    survivor.StartRoutine(LogAfter(engine::WaitForFixedStep(), log, "routine:fixed"));
    engine.Remove(timed, 0.01);
    engine.Remove(deferred);
    test.RunFrames(1, 0.04);

    EXPECT_EQ(test.Log(), (HookLog{"job",
                                   "activating:1",
                                   "Old:remove",
                                   "New:create",
                                   "notify",
                                   "load:completed",
                                   "New:first",
                                   "Survivor:fixed",
                                   "New:fixed",
                                   "physics:step",
                                   "physics:contacts",
                                   "routine:fixed",
                                   "Survivor:fixed",
                                   "New:fixed",
                                   "physics:step",
                                   "physics:contacts",
                                   "Survivor:frame",
                                   "New:frame",
                                   "routine:game",
                                   "routine:real",
                                   "routine:next",
                                   "routine:end",
                                   "Deferred:remove",
                                   "Timed:remove"}));
}

struct FixedStepCase
{
    const char* name;
    double frameSeconds;
    float timeScale;
    int frames;
    int maxStepsPerFrame;
    int expectedSteps;
};

class FixedStepCountTest : public testing::TestWithParam<FixedStepCase>
{
};

TEST_P(FixedStepCountTest, RunsAsManyStepsAsTheScaledTimeAllows)
{
    const FixedStepCase& c = GetParam();
    engine::EngineConfig config;
    config.maxFixedStepsPerFrame = c.maxStepsPerFrame;
    TestEngine test(config);
    engine::Engine& engine = test.Engine();
    engine.SetPhysics(std::make_unique<RecordingPhysics>(test.SharedLog()));
    engine.GetTime().SetTimeScale(c.timeScale);
    std::vector<float> stepDeltas;
    test.AddRecorded("Body").WhenFixedStep = [&](HookRecorder& self)
    { stepDeltas.push_back(self.GetEngine().GetTime().DeltaTime()); };

    test.RunFrames(c.frames, c.frameSeconds);

    EXPECT_EQ(stepDeltas, std::vector<float>(c.expectedSteps, 0.02f));
    EXPECT_EQ(static_cast<RecordingPhysics*>(engine.Physics())->StepSeconds,
              std::vector<float>(c.expectedSteps, 0.02f));
}

INSTANTIATE_TEST_SUITE_P(FrameOrderTest, FixedStepCountTest,
                         testing::Values(FixedStepCase{"SixtyFramesASecond", 1.0 / 60.0, 1.0f, 60, 8, 50},
                                         FixedStepCase{"OneStepPerFrame", 0.02, 1.0f, 10, 8, 10},
                                         FixedStepCase{"HalfSpeed", 0.02, 0.5f, 10, 8, 5},
                                         FixedStepCase{"DoubleSpeed", 0.02, 2.0f, 10, 8, 20},
                                         FixedStepCase{"TimeStopped", 0.02, 0.0f, 10, 8, 0},
                                         FixedStepCase{"LongFrameCapped", 0.5, 1.0f, 1, 8, 8},
                                         FixedStepCase{"LowerCap", 0.1, 1.0f, 1, 3, 3}),
                         [](const testing::TestParamInfo<FixedStepCase>& testInfo)
                         { return testInfo.param.name; });

TEST(FrameOrderTest, CappedFrameDropsTheTimeItCouldNotStep)
{
    engine::EngineConfig config;
    config.maxFixedStepsPerFrame = 2;
    TestEngine test(config);
    int steps = 0;
    test.AddRecorded("Body").WhenFixedStep = [&](HookRecorder&) { ++steps; };

    test.RunFrames(1, 0.25);
    test.RunFrames(1, 0.02);

    EXPECT_EQ(steps, 3);
}

TEST(FrameOrderTest, ClocksFollowTheTimeScale)
{
    TestEngine test;
    engine::Time& time = test.Engine().GetTime();
    float frameDelta = -1.0f;
    float fixedDelta = -1.0f;
    HookRecorder& probe = test.AddRecorded("Probe");
    probe.WhenFrame = [&](HookRecorder&) { frameDelta = time.DeltaTime(); };
    probe.WhenFixedStep = [&](HookRecorder&) { fixedDelta = time.DeltaTime(); };

    test.RunFrames(2, 0.05);
    EXPECT_FLOAT_EQ(frameDelta, 0.05f);
    EXPECT_FLOAT_EQ(fixedDelta, 0.02f);
    time.SetTimeScale(0.5f);
    test.RunFrames(2, 0.05);
    EXPECT_FLOAT_EQ(frameDelta, 0.025f);
    EXPECT_FLOAT_EQ(fixedDelta, 0.02f);
    time.SetTimeScale(0.0f);
    test.RunFrames(1, 0.05);

    EXPECT_EQ(time.FrameCount(), 5u);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.05f);
    EXPECT_DOUBLE_EQ(time.GameTime(), 0.15);
    EXPECT_DOUBLE_EQ(time.RealTime(), 0.25);
    EXPECT_FLOAT_EQ(time.FixedDeltaTime(), 0.02f);
    time.SetTimeScale(-2.0f);
    EXPECT_EQ(time.TimeScale(), 0.0f);
}

} // namespace
