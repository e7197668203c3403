#include "engine/platform/LogCapture.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiImage.h"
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

constexpr double kFrame = 0.02;
constexpr int kFirstScene = 1;
constexpr int kSecondScene = 2;

/// An engine with two scenes whose builders add recorders named after the scene, and name the
/// recorders only after AddComponent, as a scene file would fill fields after making the component.
class SceneLoadTest : public testing::Test
{
protected:
    SceneLoadTest()
    {
        RegisterRecordedScene(kFirstScene, "First", {"A", "B"});
        RegisterRecordedScene(kSecondScene, "Second", {"C", "D"});
        Engine().SceneLoaded().Subscribe([this](const engine::Scene& scene, engine::SceneLoadMode)
                                         { m_Test.Log().push_back("notify:" + scene.Name()); });
    }

    void RegisterRecordedScene(int index, std::string name, std::vector<std::string> recorders)
    {
        Engine().RegisterScene(index, std::move(name),
                               [this, recorders](engine::Engine& engine)
                               {
                                   for (const std::string& recorder : recorders)
                                   {
                                       auto& added =
                                           engine.CreateObject(recorder).AddComponent<HookRecorder>();
                                       added.Name = recorder;
                                       added.Log = m_Test.SharedLog();
                                   }
                               });
    }

    /// Loads a scene and runs the frame that activates it.
    void Load(int index)
    {
        Engine().LoadSceneAsync(index);
        m_Test.RunFrames(1, kFrame);
    }

    engine::Engine& Engine() { return m_Test.Engine(); }

    TestEngine m_Test;
};

TEST_F(SceneLoadTest, LoadRemovesTheOldSceneThenCreatesNotifiesAndStartsTheNewOne)
{
    Load(kFirstScene);
    m_Test.TakeLog();

    Load(kSecondScene);

    EXPECT_EQ(m_Test.Log(), (HookLog{"A:remove", "B:remove", "C:create", "D:create", "notify:Second",
                                     "C:first", "D:first", "C:fixed", "D:fixed", "C:frame", "D:frame"}));
    EXPECT_EQ(Engine().ActiveSceneIndex(), kSecondScene);
    EXPECT_EQ(Engine().ActiveScene()->Name(), "Second");
    EXPECT_EQ(Engine().Find("A"), nullptr);
}

TEST_F(SceneLoadTest, ReloadingTheActiveSceneMakesFreshObjects)
{
    Load(kFirstScene);
    engine::Ref<HookRecorder> before = Engine().FindComponent<HookRecorder>();
    m_Test.TakeLog();

    Load(Engine().ActiveSceneIndex());

    EXPECT_EQ(m_Test.Log(), (HookLog{"A:remove", "B:remove", "A:create", "B:create", "notify:First",
                                     "A:first", "B:first", "A:fixed", "B:fixed", "A:frame", "B:frame"}));
    EXPECT_FALSE(before);
    EXPECT_NE(Engine().FindComponent<HookRecorder>(), nullptr);
}

TEST_F(SceneLoadTest, HeldBackActivationKeepsTheOldSceneUntilAllowed)
{
    Load(kFirstScene);
    m_Test.TakeLog();
    int completions = 0;
    std::shared_ptr<engine::SceneLoadOperation> load = Engine().LoadSceneAsync(kSecondScene);
    load->SetAllowActivation(false);
    load->OnCompleted([&] { ++completions; });
    EXPECT_EQ(load->Progress(), 0.0f);

    m_Test.RunFrames(3, kFrame);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Engine().ActiveSceneIndex(), kFirstScene);
    EXPECT_EQ(m_Test.TakeLog(), (HookLog{"A:fixed", "B:fixed", "A:frame", "B:frame", "A:fixed", "B:fixed",
                                         "A:frame", "B:frame", "A:fixed", "B:fixed", "A:frame", "B:frame"}));

    load->SetAllowActivation(true);
    m_Test.RunFrames(2, kFrame);

    EXPECT_EQ(load->Progress(), 1.0f);
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Engine().ActiveSceneIndex(), kSecondScene);
    int lateCompletions = 0;
    load->OnCompleted([&] { ++lateCompletions; });
    EXPECT_EQ(lateCompletions, 1);
}

TEST_F(SceneLoadTest, ObjectsKeptAcrossLoadsCarryOnUntouched)
{
    Load(kFirstScene);
    engine::GameObject& keeper = *Engine().Find("A");
    engine::GameObject& child = keeper.CreateChild("KeptChild");
    m_Test.Record(child, "KeptChild");
    Engine().KeepAcrossLoads(child);
    m_Test.RunFrames(1, kFrame);
    m_Test.TakeLog();

    Load(kSecondScene);

    EXPECT_EQ(m_Test.Log(), (HookLog{"B:remove", "C:create", "D:create", "notify:Second", "C:first",
                                     "D:first", "A:fixed", "KeptChild:fixed", "C:fixed", "D:fixed", "A:frame",
                                     "KeptChild:frame", "C:frame", "D:frame"}));
    EXPECT_EQ(Engine().Find("KeptChild"), &child);
}

TEST_F(SceneLoadTest, FirstInstanceKeptAcrossLoadsWinsOverLaterCopies)
{
    constexpr int kManagerScene = 3;
    auto instance = std::make_shared<engine::Ref<HookRecorder>>();
    Engine().RegisterScene(kManagerScene, "WithManager",
                           [this, instance](engine::Engine& engine)
                           {
                               auto& manager = engine.CreateObject("Manager").AddComponent<HookRecorder>();
                               manager.Name = "Manager";
                               manager.Log = m_Test.SharedLog();
                               manager.WhenCreated = [instance](HookRecorder& self)
                               {
                                   if (*instance)
                                   {
                                       self.RemoveSelf();
                                       return;
                                   }
                                   *instance = self;
                                   self.GetEngine().KeepAcrossLoads(self.Owner());
                               };
                           });
    Load(kManagerScene);
    Load(kManagerScene);
    m_Test.TakeLog();

    Load(kManagerScene);

    EXPECT_EQ(m_Test.Log(), (HookLog{"Manager:create", "notify:WithManager", "Manager:fixed", "Manager:frame",
                                     "Manager:remove"}));
    ASSERT_TRUE(*instance);
    EXPECT_EQ(Engine().FindComponent<HookRecorder>(), instance->Get());
}

TEST_F(SceneLoadTest, TemplatesGoWithTheirScene)
{
    Load(kFirstScene);
    engine::GameObject& prefab = Engine().CreateTemplate("Prefab");
    m_Test.Record(prefab, "Prefab");
    engine::Ref<engine::GameObject> prefabRef = prefab;
    EXPECT_FALSE(prefab.ActiveInHierarchy());

    Load(kSecondScene);

    EXPECT_FALSE(prefabRef);
    for (const std::string& entry : m_Test.Log())
        EXPECT_EQ(entry.rfind("Prefab:", 0), std::string::npos) << entry;
}

TEST_F(SceneLoadTest, ObjectsMadeByRemovalHooksDuringAnUnloadGoWithTheScene)
{
    Load(kFirstScene);
    HookRecorder& spawner = *Engine().Find("A")->GetComponent<HookRecorder>();
    spawner.WhenRemoved = [this](HookRecorder&) { m_Test.AddRecorded("Debris"); };
    m_Test.TakeLog();

    Load(kSecondScene);

    EXPECT_EQ(m_Test.Log(),
              (HookLog{"A:remove", "Debris:create", "B:remove", "Debris:remove", "C:create", "D:create",
                       "notify:Second", "C:first", "D:first", "C:fixed", "D:fixed", "C:frame", "D:frame"}));
    EXPECT_EQ(Engine().Find("Debris"), nullptr);
}

TEST_F(SceneLoadTest, UnknownSceneIsReportedAndNotLoaded)
{
    Load(kFirstScene);
    engine::LogCapture capture;

    EXPECT_EQ(Engine().LoadSceneAsync(7), nullptr);

    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Scene with build index 7 is not registered"));
    m_Test.RunFrames(1, kFrame);
    EXPECT_EQ(Engine().ActiveSceneIndex(), kFirstScene);
}

TEST(SceneShutdownTest, EngineShutdownRunsTheRemovalHooksOfEveryScene)
{
    auto test = std::make_unique<TestEngine>();
    const auto log = test->SharedLog();
    test->AddRecorded("InScene");
    test->Engine().KeepAcrossLoads(test->AddRecorded("Kept").Owner());
    test->TakeLog();

    test.reset();

    EXPECT_EQ(*log, (HookLog{"InScene:remove", "Kept:remove"}));
}

// A scene's pictures stay decoded across a load to a scene that shows them too; those only the old scene
// showed are freed.
TEST(ScenePicturesTest, ALoadKeepsThePicturesTheNewSceneSharesAndFreesTheRest)
{
    TestEngine test;
    engine::Engine& engine = test.Engine();
    const auto show = [](engine::Engine& into, std::vector<const char*> pictures)
    {
        for (const char* picture : pictures)
            into.CreateObject(picture).AddComponent<engine::UiImage>().SetSprite(
                into.Pictures().Get(picture).image);
    };
    engine.RegisterScene(kFirstScene, "First",
                         [&](engine::Engine& into) {
                             show(into, {"LandingPad", "RetryPanel"});
                         });
    engine.RegisterScene(kSecondScene, "Second", [&](engine::Engine& into) { show(into, {"LandingPad"}); });
    engine.LoadSceneAsync(kFirstScene);
    test.RunFrames(1, kFrame);
    const std::weak_ptr<const engine::Image> pad = engine.Pictures().Get("LandingPad").image;
    const std::weak_ptr<const engine::Image> retryPanel = engine.Pictures().Get("RetryPanel").image;
    ASSERT_FALSE(pad.expired());
    ASSERT_FALSE(retryPanel.expired());

    engine.LoadSceneAsync(kSecondScene);
    test.RunFrames(1, kFrame);
    EXPECT_FALSE(pad.expired());
    EXPECT_EQ(engine.Pictures().Get("LandingPad").image, pad.lock());
    EXPECT_TRUE(retryPanel.expired());
    EXPECT_EQ(engine.Pictures().LoadedCount(), 1u);
}

} // namespace
