#include "engine/physics/PolygonCollider2D.h"

#include "PhysicsTestWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpriteOutline.h"
#include "engine/platform/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using engine::GameObject;
using engine::Image;
using engine::PolygonCollider2D;
using engine::Vec2;
using engine::Vec3;
using physics_test::PhysicsProbe;
using physics_test::PhysicsTestWorld;

// A picture whose pixel (x, y from the top) is opaque where `solid` says so, half-transparent elsewhere
// (below the default threshold).
Image MakeImage(int width, int height, const std::function<bool(float, float)>& solid)
{
    Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height) * 4, 255)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels[static_cast<std::size_t>(y * width + x) * 4 + 3] =
                solid(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) ? 255 : 40;
    return image;
}

// A disc of radius 12 pixels in the middle of 32 x 32 pixels; at 16 pixels per unit, radius 0.75.
bool InDisc(float x, float y)
{
    return (x - 16.0f) * (x - 16.0f) + (y - 16.0f) * (y - 16.0f) <= 144.0f;
}

engine::SpriteOutlineOptions SixteenPixelsPerUnit()
{
    engine::SpriteOutlineOptions options;
    options.pixelsPerUnit = 16.0f;
    return options;
}

bool BallTouches(PhysicsTestWorld& world, Vec3 at)
{
    GameObject& ball = world.CreateObject("Ball", at);
    ball.AddComponent<engine::Rigidbody>();
    ball.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
    PhysicsProbe& probe = ball.AddComponent<PhysicsProbe>();
    world.RunSteps(2);
    const bool touched = !probe.contacts.empty();
    world.Engine().Remove(ball);
    world.RunSteps(1);
    return touched;
}

TEST(PolygonCollider2DTest, SpriteOfADiscGivesADiscShape)
{
    PhysicsTestWorld world;
    GameObject& rock = world.CreateObject("Rock", {5.0f, 2.0f, 1.0f});
    PolygonCollider2D& collider =
        rock.AddComponent<PolygonCollider2D>(MakeImage(32, 32, InDisc), SixteenPixelsPerUnit());

    ASSERT_EQ(collider.Paths().size(), 1u);
    const engine::Bounds bounds = collider.Bounds();
    // Within a pixel (1/16 unit) of the disc.
    EXPECT_NEAR(bounds.center.x, 5.0f, 0.0625f);
    EXPECT_NEAR(bounds.center.y, 2.0f, 0.0625f);
    EXPECT_EQ(bounds.center.z, 1.0f);
    EXPECT_NEAR(bounds.extents.x, 0.75f, 0.0625f);
    EXPECT_NEAR(bounds.extents.y, 0.75f, 0.0625f);
    EXPECT_EQ(bounds.extents.z, 0.0f);

    EXPECT_TRUE(BallTouches(world, {5.0f, 2.0f, 0.0f}));
    EXPECT_TRUE(BallTouches(world, {5.5f, 1.6f, 0.0f}));
    EXPECT_FALSE(BallTouches(world, {5.85f, 2.85f, 0.0f})) << "the picture's clear corner";
}

TEST(PolygonCollider2DTest, TriggerOfSeveralPiecesIsEnteredOnce)
{
    PhysicsTestWorld world;
    GameObject& bonus = world.CreateObject("BonusPointSprite", {});
    bonus.AddComponent<PolygonCollider2D>(MakeImage(32, 32, InDisc), SixteenPixelsPerUnit())
        .SetIsTrigger(true);
    GameObject& lander = world.CreateObject("Lander", {0.1f, 2.0f, 0.0f});
    engine::Rigidbody& body = lander.AddComponent<engine::Rigidbody>();
    lander.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
    PhysicsProbe& probe = physics_test::KeepVelocity(lander, body, {0.0f, -2.0f, 0.0f});

    world.RunSteps(100);

    EXPECT_GT(world.Physics().FixtureCount(), 2u) << "the disc should take several convex pieces";
    EXPECT_EQ(probe.triggerEntries.size(), 1u);
    EXPECT_LT(lander.GetTransform().Position().y, -1.0f);
}

TEST(PolygonCollider2DTest, SpriteOutlineKeepsNotchesAndSeparateParts)
{
    // A disc with a slot cut from its right edge to its centre, and a separate square in the top left.
    auto solid = [](float x, float y)
    {
        const bool slot = x > 16.0f && y > 13.0f && y < 19.0f;
        const bool square = x < 4.0f && y < 4.0f;
        return (InDisc(x, y) && !slot) || square;
    };
    PhysicsTestWorld world;
    GameObject& rock = world.CreateObject("Rock", {});
    PolygonCollider2D& collider =
        rock.AddComponent<PolygonCollider2D>(MakeImage(32, 32, solid), SixteenPixelsPerUnit());

    EXPECT_EQ(collider.Paths().size(), 2u);
    EXPECT_FALSE(BallTouches(world, {0.45f, 0.0f, 0.0f})) << "in the slot";
    EXPECT_TRUE(BallTouches(world, {-0.4f, 0.0f, 0.0f}));
    EXPECT_TRUE(BallTouches(world, {0.4f, -0.45f, 0.0f})) << "below the slot";
    EXPECT_TRUE(BallTouches(world, {-0.875f, 0.875f, 0.0f})) << "the square; picture rows run from the top";
}

TEST(PolygonCollider2DTest, ConcavePathOfEitherWindingKeepsItsNotch)
{
    const std::vector<Vec2> lShape{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
    for (const bool clockwise : {false, true})
    {
        PhysicsTestWorld world;
        std::vector<Vec2> path = lShape;
        if (clockwise)
            std::reverse(path.begin(), path.end());
        world.CreateObject("Ground", {}).AddComponent<PolygonCollider2D>().SetPaths({path});

        EXPECT_TRUE(BallTouches(world, {2.5f, 0.5f, 0.0f})) << clockwise;
        EXPECT_TRUE(BallTouches(world, {0.5f, 2.5f, 0.0f})) << clockwise;
        EXPECT_FALSE(BallTouches(world, {2.2f, 2.2f, 0.0f})) << clockwise;
    }
}

struct BadSpriteCase
{
    const char* name;
    Image image;
    float pixelsPerUnit;
    bool warns;
};

class PolygonCollider2DBadSpriteTest : public testing::TestWithParam<BadSpriteCase>
{
};

TEST_P(PolygonCollider2DBadSpriteTest, GivesNoShape)
{
    const BadSpriteCase& bad = GetParam();
    PhysicsTestWorld world;
    engine::LogCapture log;
    engine::SpriteOutlineOptions options;
    options.pixelsPerUnit = bad.pixelsPerUnit;
    PolygonCollider2D& collider =
        world.CreateObject("Rock", {}).AddComponent<PolygonCollider2D>(bad.image, options);

    world.RunSteps(1);

    EXPECT_TRUE(collider.Paths().empty());
    EXPECT_EQ(world.Physics().FixtureCount(), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), bad.warns ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, PolygonCollider2DBadSpriteTest,
    testing::Values(
        BadSpriteCase{"Empty", Image{}, 100.0f, true},
        BadSpriteCase{"BufferTooShort", Image{4, 4, std::vector<std::uint8_t>(10, 255)}, 100.0f, true},
        BadSpriteCase{"NoPixelsPerUnit", MakeImage(8, 8, InDisc), 0.0f, true},
        BadSpriteCase{"AllClear", MakeImage(8, 8, [](float, float) { return false; }), 100.0f, false}),
    [](const testing::TestParamInfo<BadSpriteCase>& testInfo) { return std::string(testInfo.param.name); });

} // namespace
