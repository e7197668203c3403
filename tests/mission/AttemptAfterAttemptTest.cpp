// Attempts one after the other through the real main scene: what each scene load starts afresh, what the
// tuning does to the start and the retry proposal, and the way back into a continued attempt.
#include "engine/physics/Rigidbody.h"
#include "game/lander/LanderController.h"
#include "game/mission/EventDirector.h"
#include "game/mission/LevelManager.h"
#include "game/services/DebugAdvertisingMicrosystem.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>

namespace
{
using game::LanderController;
using game::LevelManager;
using support::GameWorld;

LanderController& Lander()
{
    return *LanderController::Instance();
}

float LanderHeight()
{
    return Lander().Owner().GetTransform().Position().y;
}

/// The lander, standing still at the given height, reports a crash there.
void CrashAt(float height)
{
    Lander().Owner().GetTransform().SetPosition({0.0f, height, 0.0f});
    Lander().Owner().GetComponent<engine::Rigidbody>()->SetVelocity({});
    Lander().ReportDeadlyCollision();
}

/// Lets the end of the attempt play out (slowdown, then the menu), then starts the next attempt from it.
void PlayAgain(GameWorld& world)
{
    world.Runner().RunFor(1.5);
    ASSERT_TRUE(world.Levels().IsShowingMenu) << "the attempt was over";
    world.Engine().FindComponent<game::EventDirector>()->OnStartNewGame();
    world.Runner().Step();
    ASSERT_FALSE(world.Levels().IsShowingMenu) << "the menu's start button plays the level again";
}

GameWorld::Options OneLevel(game::LevelSettings level)
{
    return GameWorld::Options().WithLevels({std::move(level)});
}

TEST(AttemptAfterAttempt, EveryAttemptCountsItsPointsFromZero)
{
    GameWorld world;
    world.StartPlayOn(0);
    LevelManager& levels = world.Levels();
    world.Runner().RunFor(3.0);
    const int firstPoints = levels.TotalPoints;
    ASSERT_GT(firstPoints, 5);
    CrashAt(200.0f);

    PlayAgain(world);
    EXPECT_LE(levels.TotalPoints, 1) << "at most the first frame's time point";
    EXPECT_EQ(levels.HighScore, firstPoints);
}

TEST(AttemptAfterAttempt, TimePointsComeAgainInTheAttemptAfterACrash)
{
    GameWorld world;
    world.StartPlayOn(0);
    LevelManager& levels = world.Levels();
    CrashAt(200.0f);
    ASSERT_TRUE(levels.IsSlowingDownAfterCrash());

    PlayAgain(world);
    EXPECT_FALSE(levels.IsSlowingDownAfterCrash());
    world.Runner().RunFor(2.0);
    EXPECT_GT(levels.TotalPoints, 3);
    EXPECT_EQ(world.Engine().GetTime().TimeScale(), 1.0f) << "the level manager sets the pace of play again";
}

TEST(AttemptAfterAttempt, TheLandingPhaseBeginsAnewBelowItsHeightInEveryAttempt)
{
    game::LevelSettings level = support::MakeLevel("Manual", 40.0f);
    level.ManualLandingPhase = true;
    GameWorld world(OneLevel(level));
    world.StartPlayOn(0);
    LevelManager& levels = world.Levels();
    ASSERT_TRUE(world.Runner().RunUntil([&] { return levels.InLandingPhase(); }, 10.0));
    ASSERT_TRUE(world.Runner().RunUntil([] { return Lander().IsDestroyed || Lander().IsLanded; }, 30.0));

    PlayAgain(world);
    world.Runner().RunFor(0.5);
    EXPECT_FALSE(levels.InLandingPhase()) << "high above the landing-phase height";
    const float falling = Lander().Owner().GetComponent<engine::Rigidbody>()->Velocity().y;
    EXPECT_LE(falling, -1.5f * level.MinSpeed) << "the lander falls, it does not float";
    EXPECT_EQ(Lander().Owner().GetTransform().Position().x, 0.0f) << "no sideways drift up here";
}

TEST(AttemptAfterAttempt, AReplayedFlybySucceedsOnlyAtItsOwnApproach)
{
    game::LevelSettings level = support::MakeLevel("Flyby", 60.0f);
    level.MannedDescription = "Flyby";
    GameWorld world(OneLevel(level));
    world.StartPlayOn(0);
    LevelManager& levels = world.Levels();
    ASSERT_TRUE(world.Runner().RunUntil([] { return Lander().IsLanded; }, 20.0));
    ASSERT_TRUE(levels.ApproachingPlanet);

    PlayAgain(world);
    world.Runner().RunFor(0.5);
    EXPECT_FALSE(levels.ApproachingPlanet);
    EXPECT_FALSE(Lander().IsLanded) << "far above the surface";
    EXPECT_GT(LanderHeight(), 40.0f);
}

// The proposal measures the crash against the tuned start height: 500 × 1.5, lowered by 0.8 from the first
// attempt on, is 600; a crash at 240 leaves 40 % of it, so 60 % were descended.
TEST(AttemptAfterAttempt, TheRetryProposalMeasuresTheCrashAgainstTheTunedStartHeight)
{
    GameWorld world(GameWorld::Options()
                        .WithLevels(std::vector<game::LevelSettings>(2, support::MakeLevel("Moon", 500.0f)))
                        .WithTuning({{"rewardedads_min_percentage", "10"},
                                     {"level_height_modifier", "1.5"},
                                     {"lowering_min_retries", "0"},
                                     {"lowering_min_factor", "0.8"}}));
    world.StartPlayOn(1);
    LevelManager& levels = world.Levels();
    EXPECT_NEAR(LanderHeight(), 600.0f, 0.5f);

    CrashAt(240.0f);
    world.Runner().RunFor(0.3);
    ASSERT_TRUE(levels.ShowRestartProposal());
    EXPECT_EQ(levels.PercentageForRestart(), 60);
}

class UnusableHeightModifier : public testing::TestWithParam<const char*>
{
};

// Such a modifier is replaced by the neutral one: the lander starts at the level's own height, neither on
// the pad nor out of reach, and the proposal's percentage is computed from that height.
TEST_P(UnusableHeightModifier, TheAttemptStartsAtTheLevelsOwnHeight)
{
    GameWorld world(
        GameWorld::Options()
            .WithLevels(std::vector<game::LevelSettings>(2, support::MakeLevel("Moon", 500.0f)))
            .WithTuning({{"rewardedads_min_percentage", "10"}, {"level_height_modifier", GetParam()}}));
    world.StartPlayOn(1);
    EXPECT_NEAR(LanderHeight(), 500.0f, 0.5f);

    CrashAt(200.0f);
    world.Runner().RunFor(0.3);
    EXPECT_EQ(world.Levels().PercentageForRestart(), 60);
}

INSTANTIATE_TEST_SUITE_P(TooSmallOrTooLarge, UnusableHeightModifier,
                         testing::Values("1e-38", "0.0001", "1e36"));

// At a tenth of the normal pace the slowdown's first 0.2 s of game time take two real seconds, yet the
// end of the attempt is decided 0.25 s of real time after the crash.
TEST(AttemptAfterAttempt, TheEndOfAnAttemptIsDecidedAQuarterOfARealSecondAfterTheCrash)
{
    GameWorld world(GameWorld::Options().WithTuning({{"gameplay_speed", "0.1"}}));
    world.StartPlayOn(0);
    LevelManager& levels = world.Levels();
    CrashAt(200.0f);

    world.Runner().RunFor(0.2);
    EXPECT_FALSE(levels.IsShowingMenu);
    world.Runner().RunFor(0.1);
    EXPECT_TRUE(levels.IsShowingMenu) << "the first level offers no proposal, so the menu shows";
    EXPECT_GT(world.Engine().GetTime().TimeScale(), 0.0f) << "while the slowdown still runs";
}

TEST(AttemptAfterAttempt, AWatchedAdvertContinuesTheAttemptLowerAndOnlyOnce)
{
    GameWorld world(GameWorld::Options()
                        .WithLevels(std::vector<game::LevelSettings>(2, support::MakeLevel("Moon", 500.0f)))
                        .WithTuning({{"rewardedads_min_percentage", "10"}}));
    world.StartPlayOn(1);
    LevelManager& levels = world.Levels();
    CrashAt(200.0f);
    world.Runner().RunFor(0.3);
    ASSERT_TRUE(levels.ShowRestartProposal());

    world.Engine().FindComponent<game::EventDirector>()->StartShowingRewardedVideo();
    world.Runner().RunFor(game::DebugAdvertisingMicrosystem::RewardDelaySeconds - 0.1);
    EXPECT_TRUE(levels.ShowRestartProposal()) << "the proposal stays while the advert plays";
    ASSERT_TRUE(world.Runner().RunUntil([&] { return levels.LevelWasStartedAfterRewardedAd(); }, 0.5));
    EXPECT_NEAR(LanderHeight(), 200.0f, 0.5f) << "from the height of the crash";
    EXPECT_FALSE(levels.IsShowingMenu);
    EXPECT_EQ(levels.TotalPoints, 0);

    CrashAt(150.0f);
    world.Runner().RunFor(0.3);
    EXPECT_FALSE(levels.ShowRestartProposal()) << "a continued attempt earns no second proposal";
    EXPECT_TRUE(levels.IsShowingMenu);
}

} // namespace
