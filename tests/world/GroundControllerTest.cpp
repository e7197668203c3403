/*
 * Drops or places a lander at chosen spots over the landing surface and checks how the attempt
 * ends. The falls run step by step until the attempt is over and tell the pad, a landing, from the
 * ground beside it, a crash. The other tests put the lander just inside or beyond the ground's
 * ends, or far below it, and look at the outcome after a few steps. A very high collision speed
 * lets the place of contact, not the impact, settle the result.
 */
#include "game/world/GroundController.h"

#include "engine/platform/LogCapture.h"
#include "lander/LanderPlay.h"

#include <gtest/gtest.h>

namespace
{
using lander_test::LanderPlay;
using support::GameWorld;

/// A level so forgiving that any touch of the pad is a landing.
GameWorld::Options ForgivingLevel(float landerHeight = 40.0f)
{
    game::LevelSettings level = support::MakeLevel("Ground", landerHeight);
    level.CollisionSpeed = 1000.0f;
    return GameWorld::Options().WithLevels({level});
}

game::GroundController& Ground(LanderPlay& play)
{
    // Dereferenced unchecked, so the played world must hold a ground controller; the reference is
    // good only while play lives.
    return *play.Engine().FindComponent<game::GroundController>();
}

struct FallCase
{
    // Becomes the test's name suffix, so it must be unique within the suite and free of spaces.
    const char* where;
    float x;
    bool lands;
};

class FallOntoTheSurface : public testing::TestWithParam<FallCase>
{
};

TEST_P(FallOntoTheSurface, ThePadIsALandingAndTheGroundBesideItACrash)
{
    const FallCase& c = GetParam();
    LanderPlay play(ForgivingLevel());
    play.Lander().Owner().GetTransform().SetPosition({c.x, 40.0f, 0.0f});
    // Created after the world is built, so that setup lines stay out of the count below.
    engine::LogCapture log;

    ASSERT_TRUE(play.StepUntilTheEnd(1000)) << "the fall ends on the surface";

    EXPECT_EQ(play.Lander().IsLanded, c.lands);
    EXPECT_EQ(play.Lander().IsDestroyed, !c.lands);
    EXPECT_GT(play.Height(), -0.5f) << "it did not get through";
    if (!c.lands)
    {
        // Together with the check above, a crashed lander must rest between -0.5 and -0.1.
        EXPECT_LT(play.Height(), -0.1f) << "the ground lies a little below the pad's top";
        EXPECT_EQ(log.Count(engine::LogLevel::Info), 1u)
            << "the lander's side only writes its collision line";
    }
}

INSTANTIATE_TEST_SUITE_P(Surface, FallOntoTheSurface,
                         testing::Values(FallCase{"OverThePad", 0.0f, true},
                                         FallCase{"LeftOfThePad", -45.0f, false},
                                         FallCase{"RightOfThePad", 125.0f, false},
                                         FallCase{"FarRight", 900.0f, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.where); });

struct LeaveCase
{
    const char* where;
    float dx;
    float y;
};

class LeavingTheLevel : public testing::TestWithParam<LeaveCase>
{
};

TEST_P(LeavingTheLevel, PastTheGroundsEndsOrFarBelowItIsACrash)
{
    const LeaveCase& c = GetParam();
    LanderPlay play(ForgivingLevel(400.0f));
    const game::GroundController& ground = Ground(play);
    // The sign of dx picks the end to measure from: -1 gives LeftEnd - 1, 1 gives RightEnd + 1,
    // and 0 stands for x = 0, not for an end.
    const float x = c.dx < 0.0f ? ground.LeftEnd + c.dx : c.dx > 0.0f ? ground.RightEnd + c.dx : 0.0f;
    play.Lander().Owner().GetTransform().SetPosition({x, c.y, 0.0f});

    play.Steps(1);

    EXPECT_TRUE(play.Lander().IsDestroyed);
    EXPECT_EQ(play.Levels().RetriesAfterLastSuccess(), 1) << "an ordinary failed attempt";
}

INSTANTIATE_TEST_SUITE_P(Bounds, LeavingTheLevel,
                         testing::Values(LeaveCase{"PastTheLeftEnd", -1.0f, 5.0f},
                                         LeaveCase{"PastTheRightEnd", 1.0f, 5.0f},
                                         LeaveCase{"HighPastTheRightEnd", 1.0f, 300.0f},
                                         LeaveCase{"FarBelowThePad", 0.0f, -30.0f}),
                         [](const auto& testInfo) { return std::string(testInfo.param.where); });

TEST(GroundController, WithinTheGroundsSpaceTheAttemptGoesOnAndAfterItsEndTheLanderMayLeave)
{
    LanderPlay play(ForgivingLevel(400.0f));
    const game::GroundController& ground = Ground(play);
    play.Lander().Owner().GetTransform().SetPosition({ground.RightEnd - 1.0f, 300.0f, 0.0f});
    play.Steps(10);
    ASSERT_FALSE(play.Lander().IsDestroyed);

    // Must come before the move past the end, where a single step would otherwise destroy the
    // lander.
    play.Lander().ReportLandingSuccess();
    play.Lander().Owner().GetTransform().SetPosition({ground.RightEnd + 50.0f, 300.0f, 0.0f});
    play.Steps(10);
    EXPECT_FALSE(play.Lander().IsDestroyed) << "a flyby flies off after its success";
    EXPECT_EQ(play.Levels().RetriesAfterLastSuccess(), 0);
}

} // namespace
