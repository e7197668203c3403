#include "PhysicsTestWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
using engine::GameObject;
using engine::Vec3;
using physics_test::PhysicsTestWorld;

struct BoundsCase
{
    const char* name;
    std::function<engine::Collider&(PhysicsTestWorld&)> make;
    Vec3 center;
    Vec3 extents;
};

class ColliderBoundsTest : public testing::TestWithParam<BoundsCase>
{
};

TEST_P(ColliderBoundsTest, BoxesTheShapeAsPlacedInTheWorld)
{
    const BoundsCase& expected = GetParam();
    PhysicsTestWorld world;
    const engine::Bounds bounds = expected.make(world).Bounds();
    for (const auto& [actual, wanted] :
         {std::pair{bounds.center, expected.center}, {bounds.extents, expected.extents}})
    {
        EXPECT_NEAR(actual.x, wanted.x, 1e-4f);
        EXPECT_NEAR(actual.y, wanted.y, 1e-4f);
        EXPECT_NEAR(actual.z, wanted.z, 1e-4f);
    }
}

engine::Collider& ScaledSphere(PhysicsTestWorld& world)
{
    GameObject& object = world.CreateObject("Rock", {10.0f, 5.0f, 2.0f});
    object.GetTransform().SetLocalScale({2.0f, 3.0f, 1.0f});
    auto& sphere = object.AddComponent<engine::SphereCollider>();
    sphere.SetCenter({1.0f, 0.0f, 0.0f});
    return sphere;
}

engine::Collider& SphereUnderScaledParent(PhysicsTestWorld& world)
{
    GameObject& parent = world.CreateObject("Obstacle", {0.0f, 0.0f, 0.0f});
    parent.GetTransform().SetLocalScale({-2.0f, 2.0f, 2.0f});
    GameObject& child = parent.CreateChild("Sphere");
    child.GetTransform().SetLocalPosition({1.0f, 1.0f, 0.0f});
    auto& sphere = child.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(0.25f);
    return sphere;
}

engine::Collider& BoxTurnedAboutZ(PhysicsTestWorld& world)
{
    GameObject& object = world.CreateObject("Pad", {});
    object.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize({2.0f, 1.0f, 1.0f});
    return box;
}

engine::Collider& BoxTurnedAboutY(PhysicsTestWorld& world)
{
    GameObject& object = world.CreateObject("Pad", {});
    object.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize({2.0f, 1.0f, 4.0f});
    return box;
}

// The builder behind the bounds keeps its room from one call to the next: nothing of a larger shape
// asked for before may show in the next one's box.
TEST(ColliderBounds, AskedAfterALargerShapeBoxesOnlyItsOwn)
{
    PhysicsTestWorld world;
    engine::Collider& large = BoxTurnedAboutY(world);
    engine::Collider& small = BoxTurnedAboutZ(world);
    const engine::Bounds before = small.Bounds();
    large.Bounds();
    const engine::Bounds after = small.Bounds();
    EXPECT_EQ(after.center.x, before.center.x);
    EXPECT_EQ(after.center.y, before.center.y);
    EXPECT_EQ(after.extents.x, before.extents.x);
    EXPECT_EQ(after.extents.y, before.extents.y);
    EXPECT_NEAR(after.extents.x, 0.5f, 1e-4f);
    EXPECT_NEAR(after.extents.y, 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ColliderBoundsTest,
    testing::Values(
        BoundsCase{"SphereScaledByLargerOfXAndY", ScaledSphere, {12.0f, 5.0f, 2.0f}, {1.5f, 1.5f, 0.0f}},
        BoundsCase{
            "SphereUnderMirroredParent", SphereUnderScaledParent, {-2.0f, 2.0f, 0.0f}, {0.5f, 0.5f, 0.0f}},
        BoundsCase{"BoxTurnedAboutZ", BoxTurnedAboutZ, {}, {0.5f, 1.0f, 0.0f}},
        BoundsCase{"BoxTurnedAboutY", BoxTurnedAboutY, {}, {2.0f, 0.5f, 0.0f}}),
    [](const testing::TestParamInfo<BoundsCase>& testInfo) { return std::string(testInfo.param.name); });

} // namespace
