#include "game/loading/LoadingSceneController.h"

#include "engine/platform/LogCapture.h"
#include "game/loading/ILoaderInitializable.h"
#include "game/loading/LoaderInitializable.h"
#include "game/loading/SceneIndex.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using game::LoadingSceneController;
using game::LoadingSceneStage;
using game::LoadingTask;

// A binary fraction, so that elapsed times add up exactly and the limit is met on a known frame.
constexpr double kFrame = 1.0 / 64.0;

/// Hears the controller's stage changes, as the loading canvas does.
class StageListener final : public engine::ComponentOf<StageListener>, public game::ILoaderInitializable
{
public:
    std::shared_ptr<std::vector<LoadingSceneStage>> Heard =
        std::make_shared<std::vector<LoadingSceneStage>>();

    void OnLoadingStageChanged(LoadingSceneStage newStage) override { Heard->push_back(newStage); }
};

/// The three scenes of the start-up: the loader with a controller, a late-loader scene that may run a
/// test's set-up, and a main scene.
class LoadingSceneControllerTest : public testing::Test
{
protected:
    LoadingSceneControllerTest()
    {
        engine::Engine& engine = m_Test.Engine();
        engine.RegisterScene(game::LoaderSceneIndex, "Loader",
                             [this](engine::Engine& target)
                             {
                                 engine::GameObject& loader = target.CreateObject("Loader");
                                 LoadingSceneController& controller =
                                     loader.AddComponent<LoadingSceneController>();
                                 controller.Settings = m_Settings;
                                 m_Heard = loader.AddComponent<StageListener>().Heard;
                                 loader.AddComponent<game::LoaderInitializable>();
                                 m_ChildHeard =
                                     loader.CreateChild("Child").AddComponent<StageListener>().Heard;
                                 if (WhileLoaderBuilt)
                                     WhileLoaderBuilt(controller);
                             });
        engine.RegisterScene(game::LateLoaderSceneIndex, "LateLoader",
                             [this](engine::Engine& target)
                             {
                                 target.CreateObject("LateLoaderContent");
                                 if (WhileLateLoaderBuilt)
                                     WhileLateLoaderBuilt(target);
                             });
        engine.RegisterScene(game::MainSceneIndex, "Main",
                             [](engine::Engine& target) { target.CreateObject("MainContent"); });
    }

    engine::Engine& Engine() { return m_Test.Engine(); }
    void Start() { Engine().LoadSceneAsync(game::LoaderSceneIndex); }
    void Step(int frames = 1) { m_Test.RunFrames(frames, kFrame); }
    int ActiveScene() { return Engine().ActiveSceneIndex(); }
    LoadingSceneStage Stage() const { return LoadingSceneController::Instance()->CurrentStage(); }
    /// Runs frames until the main scene is active; the number of frames it took, or -1.
    int FramesUntilMainScene(int limit = 2000)
    {
        for (int frame = 1; frame <= limit; ++frame)
        {
            Step();
            if (ActiveScene() == game::MainSceneIndex)
                return frame;
        }
        return -1;
    }
    /// Runs until the late-loader stage has counted the given real seconds.
    void RunLateLoaderFor(double seconds)
    {
        while (!LoadingSceneController::Instance() || Stage() != LoadingSceneStage::LateLoaderScene)
            Step();
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int frame = 0; frame < frames; ++frame)
            Step();
    }

    support::TestEngine m_Test;
    std::shared_ptr<game::LoaderSettings> m_Settings = std::make_shared<game::LoaderSettings>();
    std::function<void(LoadingSceneController&)> WhileLoaderBuilt;
    std::function<void(engine::Engine&)> WhileLateLoaderBuilt;
    std::shared_ptr<std::vector<LoadingSceneStage>> m_Heard;
    std::shared_ptr<std::vector<LoadingSceneStage>> m_ChildHeard;
};

TEST_F(LoadingSceneControllerTest, WithNoTasksTheMainSceneComesInAsSoonAsItIsLoaded)
{
    Start();
    Step(3);
    EXPECT_EQ(ActiveScene(), game::LoaderSceneIndex) << "the first three frames start no load";
    EXPECT_EQ(Stage(), LoadingSceneStage::LoaderScene);

    Step(); // frame 4: the late-loader scene is in, and the main scene starts loading
    EXPECT_EQ(ActiveScene(), game::LateLoaderSceneIndex);
    EXPECT_EQ(Stage(), LoadingSceneStage::LateLoaderScene);
    Step(); // frame 5: the main scene reports 0.9 and activation is allowed
    EXPECT_EQ(ActiveScene(), game::LateLoaderSceneIndex);
    EXPECT_FLOAT_EQ(LoadingSceneController::Instance()->LateLoaderElapsedTime(), static_cast<float>(kFrame));
    Step();
    EXPECT_EQ(ActiveScene(), game::MainSceneIndex);
    EXPECT_EQ(Stage(), LoadingSceneStage::FadingOut);
    EXPECT_NE(Engine().Find("Loader"), nullptr) << "the controller's object survives the loads";
    EXPECT_EQ(Engine().Find("LateLoaderContent"), nullptr);
}

TEST_F(LoadingSceneControllerTest, StagesAreAnnouncedInOrderToTheControllersOwnObjectOnly)
{
    Start();
    ASSERT_GT(FramesUntilMainScene(), 0);
    LoadingSceneController::Instance()->ChangeStageWithNotification(LoadingSceneStage::Complete);
    EXPECT_EQ(LoadingSceneController::Instance(), nullptr) << "a completed sequence has no live controller";
    Step();

    EXPECT_EQ(*m_Heard,
              (std::vector<LoadingSceneStage>{LoadingSceneStage::LateLoaderScene,
                                              LoadingSceneStage::FadingOut, LoadingSceneStage::Complete}));
    EXPECT_TRUE(m_ChildHeard->empty()) << "child objects are not told";
    EXPECT_EQ(Engine().Find("Loader"), nullptr) << "Complete removes the controller's object";
}

struct LimitCase
{
    const char* name;
    float limit;
    float timeScale;
};

class LoadingTimeLimitTest : public LoadingSceneControllerTest, public testing::WithParamInterface<LimitCase>
{
};

// The limit counts real time, also while the game's clock stands still, and is met at the limit itself.
TEST_P(LoadingTimeLimitTest, AnOptionalTaskThatNeverCompletesIsAwaitedUntilTheLimitExactly)
{
    m_Settings->MaximumLateLoaderTime = GetParam().limit;
    Engine().GetTime().SetTimeScale(GetParam().timeScale);
    std::shared_ptr<LoadingTask> task;
    WhileLoaderBuilt = [&](LoadingSceneController& controller)
    { task = controller.AddLateLoaderTask(false); };
    Start();

    ASSERT_GT(FramesUntilMainScene(), 0);
    // Had it let the main scene in a frame early or late, the count would be a frame short or over.
    EXPECT_EQ(LoadingSceneController::Instance()->LateLoaderElapsedTime(), GetParam().limit);
    EXPECT_FALSE(task->IsReady());
}

INSTANTIATE_TEST_SUITE_P(Limits, LoadingTimeLimitTest,
                         testing::Values(LimitCase{"Default", 6.0f, 1.0f},
                                         LimitCase{"GameTimeStopped", 6.0f, 0.0f},
                                         LimitCase{"Short", 0.5f, 1.0f}),
                         [](const testing::TestParamInfo<LimitCase>& testInfo)
                         { return testInfo.param.name; });

TEST_F(LoadingSceneControllerTest, ARequiredTaskIsAwaitedWithoutLimitAndLetsTheMainSceneInOnceDone)
{
    std::shared_ptr<LoadingTask> task;
    WhileLateLoaderBuilt = [&](engine::Engine&)
    { task = LoadingSceneController::AddLateLoaderTaskIfInitialized(true); };
    Start();
    RunLateLoaderFor(20.0);
    EXPECT_EQ(ActiveScene(), game::LateLoaderSceneIndex) << "no time limit for a required task";

    task->ReportTaskCompleted();
    task->ReportTaskCompleted();
    Step();
    EXPECT_EQ(ActiveScene(), game::LateLoaderSceneIndex) << "activation is allowed in this frame";
    Step();
    EXPECT_EQ(ActiveScene(), game::MainSceneIndex);
}

TEST_F(LoadingSceneControllerTest, ATaskAddedDuringTheLateLoaderStageIsAwaitedLikeTheOthers)
{
    std::shared_ptr<LoadingTask> optional;
    WhileLateLoaderBuilt = [&](engine::Engine&)
    { optional = LoadingSceneController::Instance()->AddLateLoaderTask(false); };
    Start();
    RunLateLoaderFor(3.0);
    ASSERT_EQ(ActiveScene(), game::LateLoaderSceneIndex);
    std::shared_ptr<LoadingTask> required = LoadingSceneController::AddLateLoaderTaskIfInitialized(true);

    RunLateLoaderFor(7.0);
    EXPECT_EQ(ActiveScene(), game::LateLoaderSceneIndex) << "past the limit the required task still holds";
    required->ReportTaskCompleted();
    Step(2);
    EXPECT_EQ(ActiveScene(), game::MainSceneIndex);
    EXPECT_FALSE(optional->IsReady());
}

TEST_F(LoadingSceneControllerTest, TasksAskedForWithNoLiveControllerAreAwaitedByNobody)
{
    std::shared_ptr<LoadingTask> early = LoadingSceneController::AddLateLoaderTaskIfInitialized(true);
    EXPECT_FALSE(early->IsRequired);
    Start();
    ASSERT_GT(FramesUntilMainScene(), 0) << "a task asked for before the loader existed is not awaited";

    LoadingSceneController::Instance()->ChangeStageWithNotification(LoadingSceneStage::Complete);
    Step();
    std::shared_ptr<LoadingTask> late = LoadingSceneController::AddLateLoaderTaskIfInitialized(true);
    EXPECT_FALSE(late->IsRequired);
    late->ReportTaskCompleted();
    EXPECT_TRUE(late->IsReady());
    EXPECT_EQ(LoadingSceneController::Instance(), nullptr);
}

TEST_F(LoadingSceneControllerTest, ASecondControllerRemovesItsObjectAndTheFirstCarriesOn)
{
    WhileLateLoaderBuilt = [](engine::Engine& target)
    {
        engine::GameObject& copy = target.CreateObject("SecondLoader");
        copy.AddComponent<LoadingSceneController>().Settings = std::make_shared<game::LoaderSettings>();
        copy.AddComponent<StageListener>();
    };
    Start();
    Step(4);
    const LoadingSceneController* first = LoadingSceneController::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(&first->Owner(), Engine().Find("Loader"));
    Step();
    EXPECT_EQ(Engine().Find("SecondLoader"), nullptr);
    EXPECT_EQ(LoadingSceneController::Instance(), first);
    Step();
    EXPECT_EQ(ActiveScene(), game::MainSceneIndex);
}

TEST_F(LoadingSceneControllerTest, WithoutSettingsTheErrorIsLoggedOnceAndNothingLoads)
{
    m_Settings = nullptr;
    const engine::LogCapture log;
    Start();
    Step(30);

    EXPECT_EQ(
        log.Count(engine::LogLevel::Error, "Settings cannot be null. Please select BasicLoaderSettings."),
        1u);
    EXPECT_EQ(ActiveScene(), game::LoaderSceneIndex);
    EXPECT_EQ(Stage(), LoadingSceneStage::LoaderScene);
    EXPECT_TRUE(m_Heard->empty());
}

TEST_F(LoadingSceneControllerTest, ASceneIndexTheEngineDoesNotKnowIsReportedOnceAndEndsTheLoading)
{
    m_Settings->MainSceneIndex = 7;
    const engine::LogCapture log;
    Start();
    Step(30);

    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(ActiveScene(), game::LateLoaderSceneIndex);
}

TEST_F(LoadingSceneControllerTest, ALoadThatCompletesAfterTheControllerWentIsIgnored)
{
    Start();
    Step(3); // the late-loader load is in flight
    Engine().Remove(*Engine().Find("Loader"));
    Step(5);

    EXPECT_EQ(ActiveScene(), game::LateLoaderSceneIndex) << "nobody goes on to the main scene";
    EXPECT_TRUE(m_Heard->empty());
    EXPECT_EQ(LoadingSceneController::Instance(), nullptr);
}

} // namespace
