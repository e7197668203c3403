#include "engine/core/Ref.h"
#include "engine/runtime/Engine.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>

using support::HookRecorder;
using support::TestEngine;

namespace
{

TEST(HandleTest, RefsReadAsEmptyOnceTheirTargetIsDestroyed)
{
    TestEngine test;
    HookRecorder& recorder = test.AddRecorded("Target");
    engine::GameObject& object = recorder.Owner();
    const engine::Ref<engine::GameObject> objectRef = object;
    const engine::Ref<HookRecorder> recorderRef = recorder;
    const engine::Ref<engine::Component> baseRef = recorderRef;
    EXPECT_EQ(objectRef.Get(), &object);
    EXPECT_EQ(baseRef.Get(), &recorder);
    EXPECT_TRUE(engine::Ref<engine::GameObject>().IsEmpty());
    EXPECT_TRUE(engine::Ref<engine::GameObject>(nullptr).IsEmpty());

    test.Engine().Remove(object);
    EXPECT_EQ(objectRef.Get(), &object); // removal waits for the end of the frame
    test.RunFrames(1, 0.02);

    EXPECT_TRUE(objectRef.IsEmpty());
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(baseRef.Get(), nullptr);
}

TEST(HandleTest, AnObjectInAFreedSlotIsNotReachedThroughOldRefs)
{
    TestEngine test;
    engine::GameObject& gone = test.Engine().CreateObject("Gone");
    const engine::Ref<engine::GameObject> oldRef = gone;
    test.Engine().Remove(gone);
    test.RunFrames(1, 0.02);

    engine::Ref<engine::GameObject> sameSlot;
    for (int i = 0; i < 100 && !sameSlot; ++i)
        if (engine::GameObject& made = test.Engine().CreateObject("New");
            made.GetHandle().index == oldRef.GetHandle().index)
            sameSlot = made;

    ASSERT_TRUE(sameSlot) << "the freed slot is expected to be reused";
    EXPECT_FALSE(oldRef);
    EXPECT_FALSE(oldRef == sameSlot);
}

TEST(HandleTest, RefKeptInAStaticReadsEmptyInTheNextEngine)
{
    static engine::Ref<HookRecorder> s_Kept;
    {
        TestEngine first;
        s_Kept = first.AddRecorded("Singleton");
        ASSERT_TRUE(s_Kept);
    }
    EXPECT_FALSE(s_Kept);

    TestEngine second;
    for (int i = 0; i < 10; ++i)
        second.AddRecorded("Other");
    EXPECT_FALSE(s_Kept);
    EXPECT_EQ(s_Kept.Get(), nullptr);
}

TEST(HandleTest, ACopyHasAHandleOfItsOwn)
{
    TestEngine test;
    HookRecorder& original = test.AddRecorded("Original");
    const std::unique_ptr<engine::Component> copy = original.Clone();

    EXPECT_NE(copy->GetHandle(), original.GetHandle());
    EXPECT_EQ(engine::Ref<engine::Component>(copy.get()).Get(), copy.get());
    EXPECT_EQ(engine::Ref<HookRecorder>(original).Get(), &original);
}

} // namespace
