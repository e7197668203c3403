#include "engine/runtime/Engine.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using support::HookLog;
using support::HookRecorder;
using support::TestEngine;

namespace
{

// One fixed step per frame keeps the expected sequences short.
constexpr double kFrame = 0.02;

TEST(ObjectLifecycleTest, CreationHooksRunAtOnceAndFirstFramesBeforeTheFirstSteps)
{
    TestEngine test;
    test.AddRecorded("A");
    test.AddRecorded("B");
    EXPECT_EQ(test.TakeLog(), (HookLog{"A:create", "B:create"}));

    test.RunFrames(2, kFrame);

    EXPECT_EQ(test.Log(), (HookLog{"A:first", "B:first", "A:fixed", "B:fixed", "A:frame", "B:frame",
                                   "A:fixed", "B:fixed", "A:frame", "B:frame"}));
}

TEST(ObjectLifecycleTest, DisabledComponentIsCreatedButHasItsFirstFrameOnlyOnceEnabled)
{
    TestEngine test;
    engine::GameObject& object = test.Engine().CreateObject("Object");
    object.SetActive(false);
    HookRecorder& recorder = test.Record(object, "A");
    recorder.RecordEnableAndDisable = true;
    recorder.SetEnabled(false);
    object.SetActive(true);
    test.RunFrames(2, kFrame);
    EXPECT_EQ(test.TakeLog(), (HookLog{"A:create"}));

    recorder.SetEnabled(true);
    test.RunFrames(1, kFrame);
    recorder.SetEnabled(false);
    recorder.SetEnabled(true);
    test.RunFrames(1, kFrame);

    EXPECT_EQ(test.Log(), (HookLog{"A:enable", "A:first", "A:fixed", "A:frame", "A:disable", "A:enable",
                                   "A:fixed", "A:frame"}));
}

TEST(ObjectLifecycleTest, InactiveObjectsAreCreatedWhenFirstActiveInTheHierarchy)
{
    TestEngine test;
    engine::GameObject& parent = test.Engine().CreateObject("Parent");
    parent.SetActive(false);
    test.Record(parent, "Parent");
    engine::GameObject& child = parent.CreateChild("Child");
    test.Record(child, "Child");
    engine::GameObject& hidden = parent.CreateChild("Hidden");
    hidden.SetActive(false);
    test.Record(hidden, "Hidden");
    test.RunFrames(1, kFrame);
    EXPECT_TRUE(test.Log().empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());

    parent.SetActive(true);
    EXPECT_EQ(test.TakeLog(), (HookLog{"Parent:create", "Child:create"}));
    test.RunFrames(1, kFrame);
    EXPECT_EQ(test.TakeLog(), (HookLog{"Parent:first", "Child:first", "Parent:fixed", "Child:fixed",
                                       "Parent:frame", "Child:frame"}));

    // Coming back after a pause in the hierarchy creates nothing a second time.
    parent.SetActive(false);
    test.RunFrames(1, kFrame);
    parent.SetActive(true);
    hidden.SetActive(true);
    test.RunFrames(1, kFrame);
    EXPECT_EQ(test.Log(), (HookLog{"Hidden:create", "Hidden:first", "Parent:fixed", "Child:fixed",
                                   "Hidden:fixed", "Parent:frame", "Child:frame", "Hidden:frame"}));
}

TEST(ObjectLifecycleTest, ComponentsMadeDuringAWalkWaitForTheNextFrame)
{
    TestEngine test;
    HookRecorder& spawner = test.AddRecorded("Spawner");
    test.RunFrames(1, kFrame);
    test.TakeLog();
    bool spawned = false;
    spawner.WhenFixedStep = [&](HookRecorder&)
    {
        if (!std::exchange(spawned, true))
            test.AddRecorded("Made");
    };

    // Made during the first of two fixed steps: no fixed step, no frame step in this frame.
    test.RunFrames(1, 2 * kFrame);
    test.RunFrames(1, kFrame);

    EXPECT_EQ(test.Log(),
              (HookLog{"Spawner:fixed", "Made:create", "Spawner:fixed", "Spawner:frame", "Made:first",
                       "Spawner:fixed", "Made:fixed", "Spawner:frame", "Made:frame"}));
}

TEST(ObjectLifecycleTest, ComponentsMadeInAFirstFrameHookStartInThatFrame)
{
    TestEngine test;
    test.AddRecorded("Maker").WhenFirstFrame = [&](HookRecorder&) { test.AddRecorded("Made"); };

    test.RunFrames(1, kFrame);

    EXPECT_EQ(test.Log(), (HookLog{"Maker:create", "Maker:first", "Made:create", "Made:first", "Maker:fixed",
                                   "Made:fixed", "Maker:frame", "Made:frame"}));
}

TEST(ObjectLifecycleTest, RemovalIsDeferredToTheEndOfTheFrameAndStopsHooksAtOnce)
{
    TestEngine test;
    HookRecorder& remover = test.AddRecorded("Remover");
    engine::GameObject& doomed = test.Engine().CreateObject("Doomed");
    test.Record(doomed, "Doomed");
    engine::GameObject& child = doomed.CreateChild("Child");
    test.Record(child, "Child");
    test.RunFrames(1, kFrame);
    test.TakeLog();
    engine::Ref<engine::GameObject> doomedRef = doomed;
    engine::Ref<engine::GameObject> childRef = child;

    remover.WhenFrame = [&](HookRecorder& self)
    {
        self.GetEngine().Remove(*doomedRef);
        self.Record(doomedRef && doomedRef->IsPendingRemoval() ? "still there" : "gone");
    };
    test.RunFrames(1, kFrame);

    EXPECT_EQ(test.Log(), (HookLog{"Remover:fixed", "Doomed:fixed", "Child:fixed", "Remover:frame",
                                   "Remover:still there", "Doomed:remove", "Child:remove"}));
    EXPECT_FALSE(doomedRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(test.Engine().Find("Doomed"), nullptr);
}

TEST(ObjectLifecycleTest, RemovedComponentGoesAloneAndLeavesNoTraceInLookups)
{
    TestEngine test;
    engine::GameObject& object = test.Engine().CreateObject("Object");
    HookRecorder& leaving = test.Record(object, "Leaving");
    HookRecorder& staying = test.Record(object, "Staying");
    test.RunFrames(1, kFrame);
    test.TakeLog();
    engine::Ref<HookRecorder> leavingRef = leaving;

    leaving.WhenFixedStep = [](HookRecorder& self) { self.RemoveSelf(); };
    test.RunFrames(1, kFrame);
    EXPECT_EQ(test.TakeLog(), (HookLog{"Leaving:fixed", "Staying:fixed", "Staying:frame", "Leaving:remove"}));
    EXPECT_FALSE(leavingRef);
    EXPECT_EQ(object.Components().size(), 1u);

    // The walks and lookups after the removal must only see what is left.
    test.AddRecorded("Later");
    test.RunFrames(1, kFrame);
    EXPECT_EQ(test.Log(), (HookLog{"Later:create", "Later:first", "Staying:fixed", "Later:fixed",
                                   "Staying:frame", "Later:frame"}));
    EXPECT_EQ(test.Engine().FindComponent<HookRecorder>(), &staying);
    EXPECT_EQ(object.GetComponent<HookRecorder>(), &staying);
}

TEST(ObjectLifecycleTest, ComponentPendingRemovalIsHiddenFromLookups)
{
    TestEngine test;
    engine::GameObject& object = test.Engine().CreateObject("Object");
    HookRecorder& first = test.Record(object, "First");
    HookRecorder& second = test.Record(object, "Second");

    first.RemoveSelf();

    EXPECT_TRUE(first.IsPendingRemoval());
    EXPECT_FALSE(first.IsActiveAndEnabled());
    EXPECT_EQ(object.GetComponent<HookRecorder>(), &second);
    EXPECT_EQ(object.GetComponents<HookRecorder>(), (std::vector<HookRecorder*>{&second}));
    EXPECT_EQ(test.Engine().FindComponent<HookRecorder>(), &second);
}

TEST(ObjectLifecycleTest, ComponentRemovedAtItsCreationGetsNoOtherHook)
{
    TestEngine test;
    test.AddRecorded("First");
    engine::GameObject& copy = test.Engine().CreateObject("Copy");
    copy.SetActive(false);
    test.Record(copy, "Copy").WhenCreated = [](HookRecorder& self) { self.RemoveSelf(); };
    test.Record(copy, "CopySibling");
    engine::GameObject& late = test.Engine().CreateObject("Late");
    late.SetActive(false);
    test.Record(late, "Late").WhenCreated = [](HookRecorder& self) { self.GetEngine().Remove(self.Owner()); };
    test.TakeLog();

    copy.SetActive(true);
    late.SetActive(true);
    test.RunFrames(1, kFrame);

    EXPECT_EQ(test.Log(), (HookLog{"Copy:create", "CopySibling:create", "Late:create", "First:first",
                                   "CopySibling:first", "First:fixed", "CopySibling:fixed", "First:frame",
                                   "CopySibling:frame", "Copy:remove", "Late:remove"}));
}

TEST(ObjectLifecycleTest, TimedRemovalCountsGameTime)
{
    TestEngine test;
    engine::GameObject& object = test.Engine().CreateObject("Timed");
    engine::Ref<engine::GameObject> ref = object;
    test.Engine().Remove(object, 0.1);

    test.RunFrames(4, kFrame);
    EXPECT_TRUE(ref);
    EXPECT_FALSE(ref->IsPendingRemoval());
    test.Engine().GetTime().SetTimeScale(0.0f);
    test.RunFrames(20, kFrame);
    EXPECT_TRUE(ref);
    test.Engine().GetTime().SetTimeScale(1.0f);
    test.RunFrames(1, kFrame);

    EXPECT_FALSE(ref);
}

TEST(ObjectLifecycleTest, LooksUpComponentsOnSiblingsChildrenAndParents)
{
    struct Marker : engine::ComponentOf<Marker>
    {
        int Id = 0;
    };
    TestEngine test;
    engine::GameObject& root = test.Engine().CreateObject("Root");
    HookRecorder& rootRecorder = test.Record(root, "Root");
    engine::GameObject& left = root.CreateChild("Left");
    engine::GameObject& leftLeaf = left.CreateChild("LeftLeaf");
    leftLeaf.AddComponent<Marker>().Id = 1;
    engine::GameObject& right = root.CreateChild("Right");
    right.AddComponent<Marker>().Id = 2;
    right.AddComponent<Marker>().Id = 3;
    HookRecorder& rightRecorder = test.Record(right, "Right");

    EXPECT_EQ(root.GetComponentInChildren<Marker>()->Id, 1);  // depth first
    EXPECT_EQ(right.GetComponentInChildren<Marker>()->Id, 2); // itself first
    EXPECT_EQ(right.GetComponents<Marker>().size(), 2u);
    EXPECT_EQ(rightRecorder.GetComponent<Marker>()->Id, 2);
    EXPECT_EQ(leftLeaf.GetComponentInParent<HookRecorder>(), &rootRecorder);
    EXPECT_EQ(rightRecorder.GetComponentInParent<HookRecorder>(), &rightRecorder);
    EXPECT_EQ(rootRecorder.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root.FindChild("Right"), &right);
    EXPECT_EQ(root.FindChild("LeftLeaf"), nullptr);
}

TEST(ObjectLifecycleTest, AppPauseReachesCreatedComponentsOfActiveObjects)
{
    TestEngine test;
    test.AddRecorded("Active");
    engine::GameObject& hidden = test.Engine().CreateObject("Hidden");
    hidden.SetActive(false);
    test.Record(hidden, "Hidden");
    test.TakeLog();

    test.Engine().SetAppPaused(true);
    test.Engine().SetAppPaused(false);

    EXPECT_EQ(test.Log(), (HookLog{"Active:pause", "Active:resume"}));
}

TEST(ObjectLifecycleTest, FindComponentSkipsTemplatesAndInactiveObjects)
{
    TestEngine test;
    test.Record(test.Engine().CreateTemplate("Template"), "InTemplate");
    engine::GameObject& hidden = test.Engine().CreateObject("Hidden");
    hidden.SetActive(false);
    test.Record(hidden, "Hidden");
    EXPECT_EQ(test.Engine().FindComponent<HookRecorder>(), nullptr);

    HookRecorder& active = test.AddRecorded("Active");
    EXPECT_EQ(test.Engine().FindComponent<HookRecorder>(), &active);
    hidden.SetActive(true);
    EXPECT_EQ(test.Engine().FindComponent<HookRecorder>()->Name, "Hidden");
}

TEST(ObjectLifecycleTest, FindsActiveObjectsByName)
{
    TestEngine test;
    engine::GameObject& hidden = test.Engine().CreateObject("Target");
    hidden.SetActive(false);
    engine::GameObject& parent = test.Engine().CreateObject("Parent");
    engine::GameObject& nested = parent.CreateChild("Target");

    EXPECT_EQ(test.Engine().Find("Target"), &nested);
    test.Engine().Remove(nested);
    EXPECT_EQ(test.Engine().Find("Target"), nullptr);
}

} // namespace
