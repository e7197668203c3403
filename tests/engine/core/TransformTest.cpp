#include "engine/math/Math.h"
#include "engine/runtime/Engine.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Quat;
using engine::Vec3;
using support::TestEngine;

namespace
{

constexpr float kTolerance = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// Same rotation: the same images of the three axes (q and -q are one rotation).
void ExpectSameRotation(Quat actual, Quat expected)
{
    for (Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}})
        ExpectNear(actual.Rotate(axis), expected.Rotate(axis));
}

struct EulerOrderCase
{
    Vec3 degrees;
    Vec3 input;
    Vec3 expected;
};

class EulerOrderTest : public testing::TestWithParam<EulerOrderCase>
{
};

TEST_P(EulerOrderTest, AppliesZThenXThenY)
{
    const EulerOrderCase& c = GetParam();
    ExpectNear(Quat::FromEuler(c.degrees).Rotate(c.input), c.expected);
}

INSTANTIATE_TEST_SUITE_P(TransformTest, EulerOrderTest,
                         testing::Values(EulerOrderCase{{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
                                         EulerOrderCase{{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                         EulerOrderCase{{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
                                         EulerOrderCase{{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},   // z before x
                                         EulerOrderCase{{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},   // z before y
                                         EulerOrderCase{{90, 90, 0}, {0, 1, 0}, {1, 0, 0}})); // x before y

class EulerRoundTripTest : public testing::TestWithParam<Vec3>
{
};

TEST_P(EulerRoundTripTest, EulerAnglesComeBackInTheirRange)
{
    const Vec3 degrees = GetParam();
    ExpectNear(Quat::FromEuler(degrees).ToEuler(), degrees);
}

INSTANTIATE_TEST_SUITE_P(TransformTest, EulerRoundTripTest,
                         testing::Values(Vec3{10, 20, 30}, Vec3{330, 45, 300}, Vec3{80, 170, 250},
                                         Vec3{285, 359, 1}, Vec3{45, 90, 180}));

TEST(TransformTest, EulerAnglesAtGimbalLockStillGiveTheSameRotation)
{
    for (Vec3 degrees : {Vec3{90, 30, 20}, Vec3{270, 100, 50}})
    {
        const Quat rotation = Quat::FromEuler(degrees);
        const Vec3 back = rotation.ToEuler();
        ExpectSameRotation(Quat::FromEuler(back), rotation);
    }
}

TEST(TransformTest, WorldPlacementComposesThroughTheParentChain)
{
    TestEngine test;
    engine::GameObject& parent = test.Engine().CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    engine::GameObject& child = parent.CreateChild("Child");
    child.GetTransform().SetLocalPosition({1, 0, 0});
    child.GetTransform().SetLocalEulerAngles({0, 0, 45});
    child.GetTransform().SetLocalScale({1, 3, 1});

    ExpectNear(child.GetTransform().Position(), {10, 2, 0});
    ExpectSameRotation(child.GetTransform().Rotation(), Quat::FromEuler({0, 0, 135}));
    ExpectNear(child.GetTransform().LossyScale(), {2, 6, 2});
    ExpectNear(child.GetTransform().TransformPoint({0, 1, 0}),
               {10 - 6 * 0.70710678f, 2 - 6 * 0.70710678f, 0});
}

TEST(TransformTest, NonUniformScaleAboveARotationScalesAlongTheOuterAxes)
{
    TestEngine test;
    engine::GameObject& stretched = test.Engine().CreateObject("Stretched");
    stretched.GetTransform().SetLocalScale({2, 1, 1});
    engine::GameObject& turned = stretched.CreateChild("Turned");
    turned.GetTransform().SetLocalEulerAngles({0, 0, 90});
    engine::GameObject& tip = turned.CreateChild("Tip");
    tip.GetTransform().SetLocalPosition({1, 0, 0});

    // The tip points along the outer y axis, which the stretch along x leaves alone.
    ExpectNear(tip.GetTransform().Position(), {0, 1, 0});
    ExpectNear(turned.GetTransform().TransformPoint({0, 1, 0}), {-2, 0, 0});

    tip.GetTransform().SetPosition({-4, 3, 1});
    ExpectNear(tip.GetTransform().Position(), {-4, 3, 1});
    ExpectNear(turned.GetTransform().InverseTransformPoint({-4, 3, 1}), tip.GetTransform().LocalPosition());
}

TEST(TransformTest, SetParentKeepsTheWorldPlacementOrTheLocalOne)
{
    for (bool keepWorld : {true, false})
    {
        SCOPED_TRACE(keepWorld ? "keep world" : "keep local");
        TestEngine test;
        engine::GameObject& holder = test.Engine().CreateObject("Holder");
        holder.GetTransform().SetLocalPosition({5, 5, 0});
        holder.GetTransform().SetLocalEulerAngles({0, 0, 90});
        holder.GetTransform().SetLocalScale({2, 2, 2});
        engine::GameObject& moved = test.Engine().CreateObject("Moved");
        moved.GetTransform().SetLocalPosition({1, 2, 0});
        moved.GetTransform().SetLocalEulerAngles({0, 0, 30});
        moved.GetTransform().SetLocalScale({4, 4, 4});

        moved.SetParent(&holder, keepWorld);

        EXPECT_EQ(moved.Parent(), &holder);
        if (keepWorld)
        {
            ExpectNear(moved.GetTransform().Position(), {1, 2, 0});
            ExpectSameRotation(moved.GetTransform().Rotation(), Quat::FromEuler({0, 0, 30}));
            ExpectNear(moved.GetTransform().LossyScale(), {4, 4, 4});
        }
        else
        {
            ExpectNear(moved.GetTransform().LocalPosition(), {1, 2, 0});
            ExpectNear(moved.GetTransform().LocalEulerAngles(), {0, 0, 30});
            ExpectNear(moved.GetTransform().LocalScale(), {4, 4, 4});
            ExpectNear(moved.GetTransform().Position(), {1, 7, 0});
        }
    }
}

TEST(TransformTest, ChildrenKeepTheirOrderAndCanBecomeRootsAgain)
{
    TestEngine test;
    engine::GameObject& parent = test.Engine().CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({0, 10, 0});
    engine::GameObject& first = parent.CreateChild("First");
    engine::GameObject& second = parent.CreateChild("Second");
    engine::GameObject& third = test.Engine().CreateObject("Third");
    third.SetParent(&parent);
    first.SetParent(&second);
    first.SetParent(&parent);

    std::vector<engine::GameObject*> order;
    for (const auto& child : parent.Children())
        order.push_back(child.get());
    EXPECT_EQ(order, (std::vector<engine::GameObject*>{&second, &third, &first}));
    EXPECT_TRUE(second.Children().empty());

    second.SetParent(nullptr);
    EXPECT_EQ(second.Parent(), nullptr);
    EXPECT_EQ(second.GetScene(), parent.GetScene());
    EXPECT_EQ(test.Engine().ActiveScene()->Roots().back().get(), &second);
    ExpectNear(second.GetTransform().Position(), {0, 10, 0});
}

TEST(TransformTest, MovingOutOfAnInactiveParentRunsTheCreationHooks)
{
    TestEngine test;
    engine::GameObject& hidden = test.Engine().CreateObject("Hidden");
    hidden.SetActive(false);
    engine::GameObject& moved = hidden.CreateChild("Moved");
    test.Record(moved, "Moved");
    EXPECT_TRUE(test.Log().empty());

    moved.SetParent(nullptr);

    EXPECT_TRUE(moved.ActiveInHierarchy());
    EXPECT_EQ(test.Log(), (support::HookLog{"Moved:create"}));
}

} // namespace
