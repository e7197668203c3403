/*
 * Measures how the LevelManager awards points while an attempt runs: by time, for freefall and for
 * a flyby, and when the landing phase begins. Tests bring a level to play, put the lander at a
 * chosen height and advance single frames, so results can be stated in frames or exact seconds.
 * Much depends on when counting stops, which is checked in the menu, after a crash, during the
 * proposal and after a landing. Periods and thresholds are changed where the usual values would
 * hide an effect or disturb a sum.
 */
#include "engine/physics/Rigidbody.h"
#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>

namespace
{
using game::LanderController;
using support::GameWorld;

// Length of a runner frame, used to turn counted frames into seconds.
constexpr double kFrameSeconds = 1.0 / 60.0;

/// Starts play of the level with the given index.
void StartPlayOn(GameWorld& world, int index)
{
    world.LoadMainScene();
    game::LevelManager& levels = world.Levels();
    // Walks upwards only, so the world must not already stand on a later level than the one asked
    // for.
    while (levels.CurrentLevelIndex() < index)
    {
        levels.SwitchToNextLevel();
        world.LoadMainScene();
    }
    levels.RestartCurrentLevel();
    world.LoadMainScene();
}

/// Puts the lander at a place, standing still.
void PlaceLander(engine::Vec3 position)
{
    LanderController& lander = *LanderController::Instance();
    lander.Owner().GetTransform().SetPosition(position);
    // Without this the speed from before the move would carry on and change the height within a
    // few frames.
    lander.Owner().GetComponent<engine::Rigidbody>()->SetVelocity({});
}

/// Frames until the next time point.
int FramesToNextPoint(GameWorld& world)
{
    const int before = world.Levels().TotalPoints;
    int frames = 0;
    // The limit ends the wait if no point ever comes; the result is then 1000, which fails the
    // caller's comparison.
    while (world.Levels().TotalPoints == before && frames < 1000)
    {
        world.Runner().Step();
        ++frames;
    }
    return frames;
}

/// Frames between two time points, the first of them awaited so that the countdown starts full.
int FramesBetweenTimePoints(GameWorld& world)
{
    FramesToNextPoint(world);
    return FramesToNextPoint(world);
}

struct PointPace
{
    int levelIndex;
    bool thrusting;
    double expectedSeconds;
};

class TimePoints : public testing::TestWithParam<PointPace>
{
};

TEST_P(TimePoints, ComeFasterWithTheEngineOffAndOnLaterLevels)
{
    // High enough that nothing in the scene is met while the points are counted.
    std::vector<game::LevelSettings> levels(3, support::MakeLevel("High", 3000.0f));
    GameWorld world(GameWorld::Options().WithLevels(levels));
    StartPlayOn(world, GetParam().levelIndex);
    // Held before counting begins. The first awaited point also takes up whatever was left of the
    // countdown from before the key changed.
    world.Engine().Input().SetKeyHeld(engine::Key::Space, GetParam().thrusting);

    const int frames = FramesBetweenTimePoints(world);

    EXPECT_EQ(LanderController::Instance()->IsThrusting, GetParam().thrusting);
    // The overshoot of the last frame is dropped, so a point may come up to a frame late.
    EXPECT_NEAR(frames * kFrameSeconds, GetParam().expectedSeconds, kFrameSeconds);
}

// With the engine off a point takes 0.5 / 1.5 = 0.333 s, about 20 frames, and with it on 0.5 /
// 0.32 = 1.5625 s, about 94. At index 2 both times are divided by a further 1.2, to about 0.278 s
// and 1.302 s.
INSTANTIATE_TEST_SUITE_P(PointPeriodHalfASecond, TimePoints,
                         testing::Values(PointPace{0, false, 0.5 / 1.5}, PointPace{0, true, 0.5 / 0.32},
                                         PointPace{2, false, 0.5 / 1.5 / 1.2},
                                         PointPace{2, true, 0.5 / 0.32 / 1.2}));

TEST(LevelManagerScoring, ALongFrameGivesOnePointAndTheCountdownStartsAgainInFull)
{
    std::vector<game::LevelSettings> levels(1, support::MakeLevel("High", 3000.0f));
    GameWorld world(GameWorld::Options().WithLevels(levels));
    StartPlayOn(world, 0);
    // Short enough that one frame, which advances game time by at most its eight fixed steps (0.16 s),
    // spans three periods.
    world.Levels().NewPointPeriod = 0.08f;
    // Uses up the countdown begun with the old period, so the long frame meets a full one of the
    // new length.
    FramesToNextPoint(world);
    const int before = world.Levels().TotalPoints;

    // With the engine off a period lasts 0.08 / 1.5 = 0.053 s, and 0.16 s holds three of them.
    // Carrying the rest over would bring the next point after a single frame instead of at least
    // three.
    world.Engine().RunFrame(2.0);
    EXPECT_EQ(world.Levels().TotalPoints, before + 1) << "three periods long, still one point";
    EXPECT_GE(FramesToNextPoint(world), 3) << "the overshoot is not carried into the next period";
}

TEST(LevelManagerScoring, NoTimePointsOnceAnAttemptIsOver)
{
    std::vector<game::LevelSettings> levelList(2, support::MakeLevel("Moon", 500.0f));
    // The second level and the low minimum make sure that the later crash leads to a proposal.
    GameWorld world(
        GameWorld::Options().WithLevels(levelList).WithTuning({{"rewardedads_min_percentage", "10"}}));
    world.LoadMainScene();
    game::LevelManager& levels = world.Levels();
    // A point in every frame of a running attempt shows at once any frame that counts.
    levels.NewPointPeriod = 0.001f;

    world.Runner().RunFor(0.5);
    EXPECT_EQ(levels.TotalPoints, 0) << "behind the menu";

    StartPlayOn(world, 1);
    world.Runner().RunFrames(10);
    ASSERT_EQ(levels.TotalPoints, 10) << "a running attempt counts every frame";

    PlaceLander({0.0f, 200.0f, 0.0f});
    LanderController::Instance()->ReportDeadlyCollision();
    // Read after the report, so that only points added later can make a difference.
    const int atCrash = levels.TotalPoints;
    world.Runner().RunFor(0.2);
    ASSERT_FALSE(levels.IsShowingMenu);
    ASSERT_FALSE(levels.ShowRestartProposal());
    // Time still moves at more than half speed, so a stopped clock cannot be what keeps the points
    // from coming.
    EXPECT_GT(world.Engine().GetTime().TimeScale(), 0.5f) << "the slowdown has only begun";
    EXPECT_EQ(levels.TotalPoints, atCrash) << "during the slowdown";

    world.Runner().RunFor(0.1);
    ASSERT_TRUE(levels.ShowRestartProposal());
    // Even with the slowdown's hold on the time scale gone, the proposal alone stops the points.
    levels.SetIsSlowingDownAfterCrash(false);
    world.Runner().RunFrames(10);
    // Confirms that these frames had a length, without which the next check would prove nothing.
    EXPECT_GT(world.Engine().GetTime().DeltaTime(), 0.0f);
    EXPECT_EQ(levels.TotalPoints, atCrash) << "while the proposal shows";

    levels.DismissRetryProposal();
    levels.RestartCurrentLevel();
    world.LoadMainScene();
    world.Runner().RunFrames(5);
    LanderController::Instance()->ReportLandingSuccess();
    // Taken after the landing bonus has been added, which would otherwise look like time points.
    const int atLanding = levels.TotalPoints;
    world.Runner().RunFor(1.0);
    EXPECT_EQ(levels.TotalPoints, atLanding) << "after a landing";
}

// The phase starts somewhere between 17 and 19. The lander is then raised to 200: a phase that has
// begun must stay, and one that has not must still be absent.
TEST(LevelManagerScoring, LandingPhaseBeginsBelowItsHeightOnlyOnManualLandingLevels)
{
    struct Case
    {
        bool manualLanding;
        float height;
        bool expected;
    };
    for (const Case& c : {Case{true, 17.0f, true}, Case{true, 19.0f, false}, Case{false, 17.0f, false},
                          Case{false, 5.0f, false}})
    {
        std::vector<game::LevelSettings> levelList(1, support::MakeLevel("Mars"));
        levelList[0].ManualLandingPhase = c.manualLanding;
        GameWorld world(GameWorld::Options().WithLevels(levelList));
        StartPlayOn(world, 0);
        PlaceLander({0.0f, c.height, 0.0f});
        // Two frames let the manager see the new height, yet from a standstill they are too short
        // for a fall from 19 to 17.
        world.Runner().RunFrames(2);
        EXPECT_EQ(world.Levels().InLandingPhase(), c.expected)
            << "manual landing " << c.manualLanding << ", height " << c.height;

        PlaceLander({0.0f, 200.0f, 0.0f});
        world.Runner().RunFrames(2);
        EXPECT_EQ(world.Levels().InLandingPhase(), c.expected) << "once begun it lasts the attempt";
    }
}

// Both missions meet the same approach, but only the flyby counts as landed without touching down.
// Its level has index 1, hence 2 * 1000 = 2000 points.
TEST(LevelManagerScoring, AFlybySucceedsOnceOnTheFirstFrameOfTheApproach)
{
    for (const char* mission : {"Flyby", "Manned"})
    {
        std::vector<game::LevelSettings> levelList(2, support::MakeLevel("Venus"));
        levelList[1].MannedDescription = mission;
        GameWorld world(GameWorld::Options().WithLevels(levelList));
        world.LoadMainScene();
        game::LevelManager& levels = world.Levels();
        // So long a period that no time point falls into the test and the totals stay round.
        levels.NewPointPeriod = 1.0e6f;
        StartPlayOn(world, 1);
        world.Runner().RunFrames(5);
        LanderController& lander = *LanderController::Instance();
        int landings = 0;
        // Subscribed only after the last load, because the new scene has a new lander.
        lander.OnGoodLanding.Subscribe([&landings] { ++landings; });

        PlaceLander({0.0f, 14.0f, 0.0f});
        // RunUntil stops in the frame where the approach first shows, so the next check sees that
        // same frame and not a later one.
        ASSERT_TRUE(world.Runner().RunUntil([&] { return levels.ApproachingPlanet; }, 0.2)) << mission;
        const bool flyby = std::string(mission) == "Flyby";
        EXPECT_EQ(lander.IsLanded, flyby) << mission << ": decided in the frame the approach began";
        EXPECT_EQ(levels.TotalPoints, flyby ? 2000 : 0) << mission;

        if (flyby)
        {
            // If the success repeated in each frame of the approach, a second would add many more
            // thousands.
            world.Runner().RunFor(1.0);
            EXPECT_EQ(landings, 1) << "the success runs once";
            EXPECT_EQ(levels.TotalPoints, 2000);
        }
    }
}

// Reaching 3 s gives 100 at once, and each further full second adds 100. One step before 4 s it is
// still 100, and at 4 s it is 200.
TEST(LevelManagerScoring, FreefallPointsCountWholeSecondsFromTheThreshold)
{
    GameWorld world;
    // Steps of 1/64 s add up exactly, so the fall time lands on the threshold itself.
    constexpr float kStep = 1.0f / 64.0f;
    // Frames are run with the same length, so each advances the fall by one fixed step.
    world.Engine().GetTime().SetFixedDeltaTime(kStep);
    StartPlayOn(world, 0);
    const game::LevelManager& levels = world.Levels();
    const LanderController& lander = *LanderController::Instance();
    // The times below are built on this threshold, so a different default stops the test here.
    ASSERT_FLOAT_EQ(levels.FreefallMinimumTime, 3.0f);

    const auto fallUntil = [&](float seconds)
    {
        // The frame limit keeps the loop finite, and the exact comparison after it shows that the
        // wanted time was hit and not passed.
        for (int frame = 0; frame < 1000 && lander.FreefallTime() < seconds; ++frame)
            world.Engine().RunFrame(kStep);
        EXPECT_EQ(lander.FreefallTime(), seconds);
    };
    fallUntil(3.0f - kStep);
    EXPECT_EQ(levels.ComputeTemporaryFreefallPoints(), 0);
    EXPECT_FALSE(levels.IsFreefallActivated());
    fallUntil(3.0f);
    EXPECT_EQ(levels.ComputeTemporaryFreefallPoints(), 100);
    EXPECT_TRUE(levels.IsFreefallActivated());
    fallUntil(4.0f - kStep);
    EXPECT_EQ(levels.ComputeTemporaryFreefallPoints(), 100);
    fallUntil(4.0f);
    EXPECT_EQ(levels.ComputeTemporaryFreefallPoints(), 200);

    world.Engine().Input().SetKeyHeld(engine::Key::Space, true);
    world.Engine().RunFrame(kStep);
    EXPECT_EQ(levels.ComputeTemporaryFreefallPoints(), 0) << "firing the engine ends the fall";
    EXPECT_FALSE(levels.IsFreefallActivated());
}

TEST(LevelManagerScoring, NoFreefallDuringTheApproach)
{
    // A short threshold, so that any fall time carried over from one frame to the next would show.
    GameWorld world(GameWorld::Options().WithTuning({{"freefall_time", "0.1"}}));
    StartPlayOn(world, 0);
    game::LevelManager& levels = world.Levels();
    world.Runner().RunFor(0.5);
    // Proves that freefall was active before the approach, so its absence afterwards is a change.
    ASSERT_TRUE(levels.IsFreefallActivated());

    PlaceLander({0.0f, 14.0f, 0.0f});
    ASSERT_TRUE(world.Runner().RunUntil([&] { return levels.ApproachingPlanet; }, 0.2));
    // Twenty frames are about 0.33 s, over three times the threshold, so fall time that kept
    // adding up would show. The check comes before the step and so includes the frame in which the
    // approach began.
    for (int frame = 0; frame < 20; ++frame)
    {
        EXPECT_FALSE(levels.IsFreefallActivated()) << "frame " << frame << " of the approach";
        EXPECT_EQ(levels.ComputeTemporaryFreefallPoints(), 0);
        world.Runner().Step();
    }
}

} // namespace
