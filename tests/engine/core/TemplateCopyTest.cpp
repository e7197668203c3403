#include "engine/runtime/Engine.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using support::HookLog;
using support::HookRecorder;
using support::TestEngine;

namespace
{

constexpr double kFrame = 0.02;

struct Rock : engine::ComponentOf<Rock>
{
    int Size = 1;
    std::string Kind = "plain";
    std::vector<int> Path;
};

/// A template "Obstacle" at (3, 4, 0) scaled by 2 with a recorder and a Rock, and a child "Spike" at
/// (0, 1, 0) with a recorder and a Rock of its own.
engine::GameObject& MakeObstacleTemplate(TestEngine& test)
{
    engine::GameObject& obstacle = test.Engine().CreateTemplate("Obstacle");
    obstacle.GetTransform().SetLocalPosition({3, 4, 0});
    obstacle.GetTransform().SetLocalScale({2, 2, 2});
    test.Record(obstacle, "Obstacle");
    Rock& rock = obstacle.AddComponent<Rock>();
    rock.Size = 5;
    rock.Kind = "big";
    rock.Path = {1, 2, 3};
    engine::GameObject& spike = obstacle.CreateChild("Spike");
    spike.GetTransform().SetLocalPosition({0, 1, 0});
    test.Record(spike, "Spike");
    spike.AddComponent<Rock>().Size = 7;
    return obstacle;
}

TEST(TemplateCopyTest, CopiesTheHierarchyWithItsFieldsUnderTheParent)
{
    TestEngine test;
    engine::GameObject& obstacle = MakeObstacleTemplate(test);
    engine::GameObject& field = test.Engine().CreateObject("Field");
    field.GetTransform().SetLocalPosition({100, 0, 0});
    test.RunFrames(1, kFrame);
    EXPECT_TRUE(test.Log().empty()) << "a template is never active";

    engine::GameObject& copy = test.Engine().Instantiate(obstacle, &field);

    EXPECT_EQ(test.TakeLog(), (HookLog{"Obstacle:create", "Spike:create"}));
    EXPECT_EQ(copy.Parent(), &field);
    EXPECT_EQ(field.Children().back().get(), &copy);
    EXPECT_EQ(copy.Name(), "Obstacle");
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_EQ(copy.GetTransform().LocalPosition(), (engine::Vec3{3, 4, 0}));
    EXPECT_EQ(copy.GetTransform().Position(), (engine::Vec3{103, 4, 0}));
    const Rock* rock = copy.GetComponent<Rock>();
    ASSERT_NE(rock, nullptr);
    EXPECT_NE(rock, obstacle.GetComponent<Rock>());
    EXPECT_EQ(rock->Size, 5);
    EXPECT_EQ(rock->Kind, "big");
    EXPECT_EQ(rock->Path, (std::vector<int>{1, 2, 3}));
    engine::GameObject* spike = copy.FindChild("Spike");
    ASSERT_NE(spike, nullptr);
    EXPECT_EQ(spike->GetComponent<Rock>()->Size, 7);
    EXPECT_EQ(spike->GetTransform().Position(), (engine::Vec3{103, 6, 0}));
    EXPECT_FALSE(obstacle.ActiveInHierarchy());

    test.RunFrames(1, kFrame);
    EXPECT_EQ(test.Log(), (HookLog{"Obstacle:first", "Spike:first", "Obstacle:fixed", "Spike:fixed",
                                   "Obstacle:frame", "Spike:frame"}));
}

TEST(TemplateCopyTest, CopyOfAnInactiveTemplateIsCreatedWhenActivated)
{
    TestEngine test;
    engine::GameObject& obstacle = MakeObstacleTemplate(test);
    obstacle.SetActive(false);

    engine::GameObject& copy = test.Engine().Instantiate(obstacle, nullptr);
    test.RunFrames(2, kFrame);
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_EQ(copy.Parent(), nullptr);
    EXPECT_EQ(copy.GetScene(), test.Engine().ActiveScene());
    EXPECT_TRUE(test.Log().empty());

    copy.SetActive(true);
    EXPECT_EQ(test.TakeLog(), (HookLog{"Obstacle:create", "Spike:create"}));
    test.RunFrames(1, kFrame);
    EXPECT_EQ(test.Log(), (HookLog{"Obstacle:first", "Spike:first", "Obstacle:fixed", "Spike:fixed",
                                   "Obstacle:frame", "Spike:frame"}));
}

TEST(TemplateCopyTest, CopyOfALiveObjectStartsItsOwnLifeWithItsFlags)
{
    TestEngine test;
    engine::GameObject& source = test.Engine().CreateObject("Source");
    HookRecorder& enabled = test.Record(source, "Enabled");
    test.Record(source, "Disabled").SetEnabled(false);
    test.Record(source, "Leaving").RemoveSelf();
    test.RunFrames(1, kFrame);
    enabled.Name = "EnabledCopy";
    test.TakeLog();

    engine::GameObject& copy = test.Engine().Instantiate(source, nullptr);
    test.Engine().Remove(source);
    test.RunFrames(1, kFrame);

    EXPECT_EQ(copy.Components().size(), 2u);
    EXPECT_EQ(test.Log(),
              (HookLog{"EnabledCopy:create", "Disabled:create", "EnabledCopy:first", "EnabledCopy:fixed",
                       "EnabledCopy:frame", "EnabledCopy:remove", "Disabled:remove"}));
}

TEST(TemplateCopyTest, CopiesMadeWhileASceneIsBuiltWaitForTheWholeScene)
{
    TestEngine test;
    const auto log = test.SharedLog();
    test.Engine().RegisterScene(1, "Level",
                                [log](engine::Engine& engine)
                                {
                                    engine::GameObject& prefab = engine.CreateTemplate("Prefab");
                                    prefab.AddComponent<HookRecorder>();
                                    for (const char* name : {"First", "Second"})
                                    {
                                        engine::GameObject& copy = engine.Instantiate(prefab, nullptr);
                                        auto* recorder = copy.GetComponent<HookRecorder>();
                                        recorder->Name = name;
                                        recorder->Log = log;
                                    }
                                });
    test.Engine().SceneLoaded().Subscribe([log](const engine::Scene&, engine::SceneLoadMode)
                                          { log->push_back("notify"); });

    test.Engine().LoadSceneAsync(1);
    test.RunFrames(1, kFrame);

    EXPECT_EQ(test.Log(), (HookLog{"First:create", "Second:create", "notify", "First:first", "Second:first",
                                   "First:fixed", "Second:fixed", "First:frame", "Second:frame"}));
}

// A template that recycles its copies: a removed copy is kept and made again for the next one. To the game
// it must be what a removed and a new copy are.
TEST(TemplateCopyTest, RecycledCopyReadsAsGoneAndComesBackAsANewCopy)
{
    TestEngine test;
    engine::GameObject& obstacle = MakeObstacleTemplate(test);
    obstacle.SetCopiesRecycled(true);
    engine::GameObject& first = test.Engine().Instantiate(obstacle, nullptr);
    test.RunFrames(1, kFrame);
    const engine::Ref<engine::GameObject> firstRef(first);
    Rock& firstRock = *first.GetComponent<Rock>();
    const engine::Ref<Rock> firstRockRef(firstRock);
    firstRock.Size = 99;
    firstRock.Path.push_back(4);
    first.GetTransform().SetLocalPosition({50, 60, 0});
    first.FindChild("Spike")->SetActive(false);
    test.Engine().Remove(first);
    test.RunFrames(1, kFrame);
    EXPECT_FALSE(firstRef) << "a removed copy reads empty, kept or not";
    EXPECT_FALSE(firstRockRef);
    test.TakeLog();

    engine::GameObject& second = test.Engine().Instantiate(obstacle, nullptr);

    EXPECT_FALSE(firstRef) << "nor does a Ref to it come back with the next copy";
    EXPECT_FALSE(firstRockRef);
    EXPECT_TRUE(engine::Ref<engine::GameObject>(second));
    EXPECT_EQ(test.TakeLog(), (HookLog{"Obstacle:create", "Spike:create"}));
    EXPECT_EQ(second.GetTransform().LocalPosition(), (engine::Vec3{3, 4, 0}));
    const Rock* rock = second.GetComponent<Rock>();
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->Size, 5);
    EXPECT_EQ(rock->Path, (std::vector<int>{1, 2, 3}));
    ASSERT_NE(second.FindChild("Spike"), nullptr);
    EXPECT_TRUE(second.FindChild("Spike")->ActiveInHierarchy());
    test.RunFrames(1, kFrame);
    EXPECT_EQ(test.Log(), (HookLog{"Obstacle:first", "Spike:first", "Obstacle:fixed", "Spike:fixed",
                                   "Obstacle:frame", "Spike:frame"}));
}

TEST(TemplateCopyTest, RecycledCopyThatChangedShapeIsNotMadeAgain)
{
    TestEngine test;
    engine::GameObject& obstacle = MakeObstacleTemplate(test);
    obstacle.SetCopiesRecycled(true);
    engine::GameObject& grown = test.Engine().Instantiate(obstacle, nullptr);
    grown.AddComponent<Rock>().Size = 11;
    engine::GameObject& pruned = test.Engine().Instantiate(obstacle, nullptr);
    test.Engine().Remove(*pruned.FindChild("Spike"));
    test.RunFrames(1, kFrame);
    test.Engine().Remove(grown);
    test.Engine().Remove(pruned);
    test.RunFrames(1, kFrame);

    for (int copies = 0; copies < 2; ++copies)
    {
        const engine::GameObject& copy = test.Engine().Instantiate(obstacle, nullptr);
        EXPECT_EQ(copy.Components().size(), obstacle.Components().size());
        ASSERT_EQ(copy.Children().size(), 1u);
        EXPECT_EQ(copy.Children().front()->GetComponent<Rock>()->Size, 7);
    }
    // A scene load lets go of whatever copies are kept, with the templates they were made from.
    test.Engine().RegisterScene(1, "Empty", [](engine::Engine&) {});
    test.Engine().LoadSceneAsync(1);
    test.RunFrames(2, kFrame);
}

TEST(TemplateCopyTest, CopiesKeptAheadComeOutAsNewCopies)
{
    TestEngine test;
    engine::GameObject& obstacle = MakeObstacleTemplate(test);
    obstacle.SetCopiesRecycled(true);
    test.Engine().KeepCopies(obstacle, 2);
    test.RunFrames(1, kFrame);
    EXPECT_TRUE(test.Log().empty()) << "a kept copy is in no scene and runs no hook";
    EXPECT_EQ(test.Engine().Find("Spike"), nullptr);

    for (int copies = 0; copies < 3; ++copies)
    {
        engine::GameObject& copy = test.Engine().Instantiate(obstacle, nullptr);
        EXPECT_EQ(test.TakeLog(), (HookLog{"Obstacle:create", "Spike:create"}));
        EXPECT_EQ(copy.GetComponent<Rock>()->Path, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(copy.GetTransform().Position(), (engine::Vec3{3, 4, 0}));
    }
}

} // namespace
