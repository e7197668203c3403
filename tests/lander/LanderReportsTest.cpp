#include "LanderPlay.h"
#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using engine::Vec3;
using lander_test::kStep;
using lander_test::LanderPlay;
using support::GameWorld;

/// Everything the lander's five events said.
struct EventLog
{
    int deadlyCollisions = 0;
    int goodLandings = 0;
    std::vector<Vec3> soCloseActions;
    std::vector<Vec3> bonusPoints;
    std::vector<Vec3> rockDestructions;

    explicit EventLog(game::LanderController& lander)
    {
        lander.OnDeadlyCollision.Subscribe([this] { ++deadlyCollisions; });
        lander.OnGoodLanding.Subscribe([this] { ++goodLandings; });
        lander.OnSoCloseAction.Subscribe([this](Vec3 at) { soCloseActions.push_back(at); });
        lander.OnBonusPointGathered.Subscribe([this](Vec3 at) { bonusPoints.push_back(at); });
        lander.OnRockDestruction.Subscribe([this](Vec3 at) { rockDestructions.push_back(at); });
    }

    std::size_t Total() const
    {
        return static_cast<std::size_t>(deadlyCollisions + goodLandings) + soCloseActions.size() +
               bonusPoints.size() + rockDestructions.size();
    }
};

void ExpectNear(Vec3 actual, Vec3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

enum class Report
{
    Landing,
    Flyby,
    Crash,
    RockDestruction,
    Bonus
};

std::string Name(Report report)
{
    switch (report)
    {
    case Report::Landing:
        return "Landing";
    case Report::Flyby:
        return "Flyby";
    case Report::Crash:
        return "Crash";
    case Report::RockDestruction:
        return "RockDestruction";
    case Report::Bonus:
        return "Bonus";
    }
    return "?";
}

void Send(game::LanderController& lander, Report report, engine::GameObject& rock)
{
    switch (report)
    {
    case Report::Landing:
        lander.ReportLandingSuccess();
        break;
    case Report::Flyby:
        lander.ReportSuccessfulFlyby();
        break;
    case Report::Crash:
        lander.ReportDeadlyCollision();
        break;
    case Report::RockDestruction:
        lander.ReportRockDestruction(rock);
        break;
    case Report::Bonus:
        lander.ReportBonusPointsGained({0.0f, 350.0f, 0.0f});
        break;
    }
}

struct GuardCase
{
    Report first;
    Report second;
};

class EndGuard : public testing::TestWithParam<GuardCase>
{
};

TEST_P(EndGuard, AfterALandingOrCrashEveryLaterReportDoesNothing)
{
    LanderPlay play;
    game::LanderController& lander = play.Lander();
    EventLog events(lander);
    play.Steps(5);
    engine::GameObject& rock = play.Engine().CreateObject("Rock");

    Send(lander, GetParam().first, rock);
    play.Steps(3);
    const int points = play.Levels().TotalPoints;
    const int retries = play.Levels().RetriesAfterLastSuccess();
    const bool landed = lander.IsLanded;
    const bool destroyed = lander.IsDestroyed;
    const std::size_t plays = play.Audio().Plays().size();
    const std::size_t raised = events.Total();
    const std::size_t routines = play.Engine().RoutineCount();
    const std::size_t landerChildren = lander.Owner().Children().size();

    Send(lander, GetParam().second, rock);
    EXPECT_EQ(play.Levels().TotalPoints, points);
    EXPECT_EQ(play.Levels().RetriesAfterLastSuccess(), retries);
    EXPECT_EQ(lander.IsLanded, landed);
    EXPECT_EQ(lander.IsDestroyed, destroyed);
    EXPECT_EQ(play.Audio().Plays().size(), plays) << "no sound";
    EXPECT_EQ(events.Total(), raised) << "no event";
    EXPECT_EQ(play.Engine().RoutineCount(), routines) << "no second slowdown, no delayed sound";
    EXPECT_FALSE(rock.IsPendingRemoval());
    EXPECT_EQ(lander.Owner().Children().size(), landerChildren) << "no rock particles";
    EXPECT_FALSE(lander.InExplosionAfterBoost());
    if (GetParam().first != Report::Flyby)
    {
        play.Steps(3);
        EXPECT_EQ(play.Body().Velocity().x, 0.0f) << "no flyby push";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reports, EndGuard,
    testing::Values(GuardCase{Report::Landing, Report::Crash}, GuardCase{Report::Landing, Report::Landing},
                    GuardCase{Report::Landing, Report::Flyby},
                    GuardCase{Report::Landing, Report::RockDestruction},
                    GuardCase{Report::Landing, Report::Bonus}, GuardCase{Report::Crash, Report::Landing},
                    GuardCase{Report::Crash, Report::Flyby}, GuardCase{Report::Crash, Report::Crash},
                    GuardCase{Report::Crash, Report::RockDestruction},
                    GuardCase{Report::Crash, Report::Bonus}, GuardCase{Report::Flyby, Report::Crash}),
    [](const auto& testInfo) { return Name(testInfo.param.first) + "Then" + Name(testInfo.param.second); });

TEST(LanderReports, ANearMissIsReportedWithoutGuardPointsOrSound)
{
    LanderPlay play;
    game::LanderController& lander = play.Lander();
    EventLog events(lander);
    lander.ReportDeadlyCollision();
    const int points = play.Levels().TotalPoints;
    const std::size_t plays = play.Audio().Plays().size();

    lander.ReportSoCloseAction({2.0f, 120.0f, 0.0f});
    ASSERT_EQ(events.soCloseActions.size(), 1u);
    ExpectNear(events.soCloseActions[0], {2.0f, 120.0f, 0.0f});
    EXPECT_EQ(play.Levels().TotalPoints, points);
    EXPECT_EQ(play.Audio().Plays().size(), plays);
}

TEST(LanderReports, ANearMissInFlightIsHeard)
{
    LanderPlay play;
    play.Lander().ReportSoCloseAction({2.0f, 120.0f, 0.0f});
    EXPECT_EQ(play.PlayCount("NearMiss"), 1);
}

struct EndCase
{
    bool landing;
    const char* sound;
    int retries;
    int award;
    /// The running free fall's points that go into the score: a landing keeps them, a crash loses them.
    int banked;
};

class EndInFreeFall : public testing::TestWithParam<EndCase>
{
};

TEST_P(EndInFreeFall, TheEndTellsTheLevelManagerThenRaisesItsEventAndLeavesNoFreeFall)
{
    LanderPlay play;
    game::LanderController& lander = play.Lander();
    game::LevelManager& levels = play.Levels();
    play.Steps(210);
    ASSERT_TRUE(levels.IsFreefallActivated());
    ASSERT_EQ(levels.ComputeTemporaryFreefallPoints(), 200) << "4.2 s of free fall, threshold 3 s";
    const int points = levels.TotalPoints;

    int retriesSeenByEvent = -1;
    float freefallSeenByEvent = -1.0f;
    auto seeEnd = [&]
    {
        retriesSeenByEvent = levels.RetriesAfterLastSuccess();
        freefallSeenByEvent = lander.FreefallTime();
    };
    lander.OnGoodLanding.Subscribe(seeEnd);
    lander.OnDeadlyCollision.Subscribe(seeEnd);
    if (GetParam().landing)
        lander.ReportLandingSuccess();
    else
        lander.ReportDeadlyCollision();

    EXPECT_EQ(retriesSeenByEvent, GetParam().retries) << "the level manager is told before the event";
    EXPECT_EQ(freefallSeenByEvent, 0.0f);
    EXPECT_EQ(lander.IsLanded, GetParam().landing);
    EXPECT_EQ(lander.IsDestroyed, !GetParam().landing);
    EXPECT_FALSE(lander.IsThrusting);
    EXPECT_EQ(levels.TotalPoints, points + GetParam().award + GetParam().banked);
    EXPECT_EQ(play.PlayCount(GetParam().sound), 1);
    EXPECT_TRUE(levels.IsSlowingDownAfterCrash()) << "the slowdown starts at once";

    play.Steps(20);
    EXPECT_EQ(lander.FreefallTime(), 0.0f);
    EXPECT_FALSE(levels.IsFreefallActivated());
    EXPECT_EQ(levels.ComputeTemporaryFreefallPoints(), 0);
}

INSTANTIATE_TEST_SUITE_P(LandingOrCrash, EndInFreeFall,
                         testing::Values(EndCase{true, "GoodLanding", 0, 1000, 200},
                                         EndCase{false, "Crash", 1, 0, 0}),
                         [](const auto& testInfo) { return testInfo.param.landing ? "Landing" : "Crash"; });

struct SlowdownCase
{
    const char* name;
    bool landing;
    bool hardcore;
    /// The time scale right before the report, set by something other than the level manager.
    float scaleBefore;
    float startScale;
    /// Frames of 0.01 s until 0.2 s of game time have passed at the start scale.
    int gameWaitFrames;
    int steps;
};

class Slowdown : public testing::TestWithParam<SlowdownCase>
{
};

TEST_P(Slowdown, AfterTwoTenthsOfGameTimeTheScaleShrinksByEightPercentEveryThreeHundredthsOfRealTime)
{
    const SlowdownCase& slowdown = GetParam();
    game::LevelSettings level = support::MakeLevel("Slow");
    level.IsHardcore = slowdown.hardcore;
    LanderPlay play(GameWorld::Options().WithLevels({level}));
    play.Steps(5);
    engine::Time& time = play.Engine().GetTime();

    time.SetTimeScale(slowdown.scaleBefore);
    if (slowdown.landing)
        play.Lander().ReportLandingSuccess();
    else
        play.Lander().ReportDeadlyCollision();
    ASSERT_FLOAT_EQ(time.TimeScale(), slowdown.startScale);

    const int firstStepFrame = slowdown.gameWaitFrames + 3;
    const int zeroFrame = slowdown.gameWaitFrames + 3 * slowdown.steps;
    float expected = slowdown.startScale;
    for (int frame = 1; frame <= zeroFrame + 30; ++frame)
    {
        play.Frames(1, 0.01);
        if (frame >= firstStepFrame && (frame - slowdown.gameWaitFrames) % 3 == 0)
            expected = frame == zeroFrame ? 0.0f : expected * 0.92f;
        ASSERT_FLOAT_EQ(time.TimeScale(), expected) << "frame " << frame;
    }
    EXPECT_EQ(time.TimeScale(), 0.0f) << "exactly 0 in the end";
    EXPECT_LE(slowdown.startScale * std::pow(0.92f, static_cast<float>(slowdown.steps)), 0.1f);
    EXPECT_GT(slowdown.startScale * std::pow(0.92f, static_cast<float>(slowdown.steps - 1)), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Ends, Slowdown,
                         testing::Values(
                             // A landing keeps whatever scale it finds.
                             SlowdownCase{"LandingKeepsTheScale", true, false, 0.5f, 0.5f, 40, 20},
                             // A crash first restores the play scale.
                             SlowdownCase{"CrashFromPlayScale", false, false, 0.5f, 1.0f, 20, 28},
                             SlowdownCase{"CrashOnHardcoreLevel", false, true, 0.5f, 1.35f, 15, 32}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct RockCase
{
    const char* name;
    float landerTurnDegrees;
    Vec3 particlesOffset;
};

class RockDestruction : public testing::TestWithParam<RockCase>
{
};

TEST_P(RockDestruction, AwardsTwoHundredPlaysTheBoostTwiceRemovesTheRockAndDropsParticlesBelowTheLander)
{
    // Play at half speed, so that real and game time differ.
    LanderPlay play(GameWorld::Options().WithTuning({{"gameplay_speed", "0.5"}}));
    game::LanderController& lander = play.Lander();
    EventLog events(lander);
    lander.Owner().GetTransform().SetRotation(
        engine::Quat::AngleAxis(GetParam().landerTurnDegrees, {0, 0, 1}));
    play.Frames(5, 0.04);
    ASSERT_FLOAT_EQ(play.Engine().GetTime().TimeScale(), 0.5f);

    engine::GameObject& field = play.Engine().CreateObject("Obstacles");
    field.GetTransform().SetPosition({3.0f, 200.0f, 0.0f});
    engine::GameObject& rock = field.CreateChild("Rock");
    rock.GetTransform().SetLocalPosition({1.0f, 5.0f, 0.0f});
    std::vector<double> boostTimes;
    play.Audio().OnPlay(
        [&](std::string_view clip, bool)
        {
            if (clip == "BoostUsed")
                boostTimes.push_back(play.Engine().GetTime().RealTime());
        });
    const int points = play.Levels().TotalPoints;
    const double reportedAt = play.Engine().GetTime().RealTime();
    const double reportedAtGameTime = play.Engine().GetTime().GameTime();

    lander.ReportRockDestruction(rock);
    EXPECT_EQ(play.Levels().TotalPoints, points + 200);
    ASSERT_EQ(events.rockDestructions.size(), 1u);
    ExpectNear(events.rockDestructions[0], {4.0f, 205.0f, 0.0f});
    EXPECT_TRUE(rock.IsPendingRemoval());
    EXPECT_FALSE(field.IsPendingRemoval());
    engine::GameObject* particles = lander.Owner().FindChild("RockDestructionParticles");
    ASSERT_NE(particles, nullptr);
    ExpectNear(particles->GetTransform().Position(),
               lander.Owner().GetTransform().Position() + GetParam().particlesOffset);
    const engine::Ref<engine::GameObject> particlesRef(*particles);

    while (play.Engine().GetTime().RealTime() < reportedAt + 0.5)
        play.Frames(1, 0.01);
    ASSERT_EQ(boostTimes.size(), 2u);
    EXPECT_NEAR(boostTimes[0], reportedAt, 1e-9);
    EXPECT_NEAR(boostTimes[1] - boostTimes[0], 0.12, 1e-6) << "real time, not game time";
    EXPECT_EQ(events.rockDestructions.size(), 1u);
    EXPECT_EQ(play.Levels().TotalPoints, points + 200);

    while (play.Engine().GetTime().GameTime() < reportedAtGameTime + 2.95)
        play.Frames(1, 0.02);
    EXPECT_TRUE(particlesRef) << "the particles stay 3 s of game time";
    while (play.Engine().GetTime().GameTime() < reportedAtGameTime + 3.05)
        play.Frames(1, 0.02);
    EXPECT_FALSE(particlesRef);
}

INSTANTIATE_TEST_SUITE_P(LanderTurns, RockDestruction,
                         testing::Values(RockCase{"Upright", 0.0f, {0.0f, -2.0f, 0.0f}},
                                         RockCase{"TurnedAQuarter", 90.0f, {2.0f, 0.0f, 0.0f}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(LanderReports, TwoBonusPickupsAddTwoHundredPointsAndRaiseTheirEventTwice)
{
    LanderPlay play;
    game::LanderController& lander = play.Lander();
    EventLog events(lander);
    const int points = play.Levels().TotalPoints;

    lander.ReportBonusPointsGained({1.0f, 300.0f, 0.0f});
    play.Steps(10);
    lander.ReportBonusPointsGained({-2.0f, 280.0f, 0.0f});

    EXPECT_EQ(play.Levels().TotalPoints, points + 200);
    ASSERT_EQ(events.bonusPoints.size(), 2u);
    ExpectNear(events.bonusPoints[0], {1.0f, 300.0f, 0.0f});
    ExpectNear(events.bonusPoints[1], {-2.0f, 280.0f, 0.0f});
    EXPECT_EQ(play.PlayCount("BonusPointsGained"), 2);
    EXPECT_FALSE(lander.IsLanded || lander.IsDestroyed) << "a bonus does not end the attempt";
}

TEST(LanderReports, AFlybyIsALandingThatPushesTheLanderSidewaysAndHoldsItUp)
{
    LanderPlay play;
    game::LanderController& lander = play.Lander();
    EventLog events(lander);
    play.Steps(41);
    const int points = play.Levels().TotalPoints;

    lander.ReportSuccessfulFlyby();
    EXPECT_TRUE(lander.IsLanded);
    EXPECT_EQ(events.goodLandings, 1);
    EXPECT_EQ(play.Levels().TotalPoints, points + 1000);
    EXPECT_EQ(play.PlayCount("Flyby"), 1) << "a flyby has its own, brighter chime";
    EXPECT_EQ(play.PlayCount("GoodLanding"), 0);

    // Heavier than the scene's lander, so that the push stays below the physics engine's speed cap.
    play.Body().SetMass(10.0f);
    lander_test::VelocityProbe& probe = play.AddVelocityProbe();
    play.Steps(20);
    const float sidewaysChange = 100000.0f * kStep * kStep / 10.0f;
    const float liftChange = 20000.0f * kStep * kStep / 10.0f;
    int liftedSteps = 0;
    for (std::size_t step = 1; step < probe.velocities.size(); ++step)
    {
        const Vec3 before = probe.velocities[step - 1];
        const bool falling = before.y < 0.0f;
        liftedSteps += falling ? 1 : 0;
        EXPECT_NEAR(probe.velocities[step].x - before.x, sidewaysChange, 1e-3f) << "step " << step;
        EXPECT_NEAR(probe.velocities[step].y - before.y, falling ? liftChange : 0.0f, 1e-3f)
            << "step " << step << ": lifted only while falling, and no gravity after the end";
    }
    EXPECT_GT(liftedSteps, 5);
    EXPECT_LT(liftedSteps, 19);
}

} // namespace

// A free fall's points go into the attempt's when the engine or the approach ends the fall, once: the
// fall's time is gone with it, so nothing is counted twice.
struct BankCase
{
    const char* name;
    void (*endFall)(LanderPlay& play);
};

class FreeFallBank : public testing::TestWithParam<BankCase>
{
};

TEST_P(FreeFallBank, TheFallsPointsGoIntoTheScoreOnceWhenItEnds)
{
    LanderPlay play;
    game::LevelManager& levels = play.Levels();
    play.Steps(210);
    ASSERT_EQ(levels.ComputeTemporaryFreefallPoints(), 200) << "4.2 s of free fall, threshold 3 s";
    const int points = levels.TotalPoints;

    GetParam().endFall(play);
    EXPECT_EQ(levels.ComputeTemporaryFreefallPoints(), 0);
    EXPECT_EQ(levels.TotalPoints, points + 200);
    EXPECT_EQ(levels.LastBankedFreefallPoints(), 200);
    EXPECT_EQ(levels.BankedFreefalls(), 1);

    play.Lander().StopFreefall();
    EXPECT_EQ(levels.TotalPoints, points + 200) << "an ended fall has nothing left to bank";
    play.Lander().ReportDeadlyCollision();
    EXPECT_EQ(levels.TotalPoints, points + 200) << "a crash after it takes nothing back";
}

INSTANTIATE_TEST_SUITE_P(Ends, FreeFallBank,
                         testing::Values(BankCase{"Engine",
                                                  [](LanderPlay& play)
                                                  {
                                                      play.HoldEngine(true);
                                                      play.Steps(1);
                                                      play.HoldEngine(false);
                                                  }},
                                         BankCase{"Approach",
                                                  [](LanderPlay& play)
                                                  {
                                                      play.Levels().ApproachingPlanet = true;
                                                      play.Frames(1, 1.0 / 60.0);
                                                  }}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A crash ends the fall without its points.
TEST(FreeFallBank, ACrashLosesTheRunningFallsPoints)
{
    LanderPlay play;
    game::LevelManager& levels = play.Levels();
    play.Steps(210);
    const int points = levels.TotalPoints;
    play.Lander().ReportDeadlyCollision();
    EXPECT_EQ(levels.TotalPoints, points);
    EXPECT_EQ(levels.BankedFreefalls(), 0);
}
