/*
 * Checks which numbers the level manager hands to analytics when an attempt starts and ends. A
 * debug provider added to the scene writes each report to the log, and a LogCapture collects the
 * lines for comparison.
 */
#include "engine/platform/LogCapture.h"
#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"
#include "game/services/DebugAnalyticsMicrosystem.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>

namespace
{
using engine::LogLevel;
using game::LanderController;
using support::GameWorld;

// The debug provider on the scene's analytics object shows every report the level manager makes.
GameWorld::Options WithDebugAnalytics()
{
    return GameWorld::Options().WithExtraObjects(
        [](engine::Engine& engine)
        {
            engine::GameObject* analytics = engine.Find("AnalyticsManager");
            // Added only where it is missing, since a second provider on the object would log
            // reports twice and upset the exact counts.
            if (analytics && !analytics->GetComponent<game::DebugAnalyticsMicrosystem>())
                analytics->AddComponent<game::DebugAnalyticsMicrosystem>();
        });
}

void PlayLevel(GameWorld& world, int index)
{
    world.LoadMainScene();
    world.Runner().Step();
    // Moves forward a fixed number of times without reading the current index, so it relies on a
    // world that opens on level 0.
    for (int i = 0; i < index; ++i)
    {
        world.Levels().SwitchToNextLevel();
        world.LoadMainScene();
    }
    world.Levels().RestartCurrentLevel();
    world.LoadMainScene();
}

// Index 2 is reported as it is at the start. The landing adds 3 * 1000 to the 40 points, and the
// report adds 1000000 on top, giving 1003040.
TEST(LevelManagerAnalytics, APlayLoadReportsTheZeroBasedLevelAndALandingTheOneBasedLevelAndAMillionMore)
{
    GameWorld world(WithDebugAnalytics());
    engine::LogCapture log;
    PlayLevel(world, 2);
    EXPECT_EQ(log.Count(LogLevel::Info, "Analytics: ReportLevelStarted(2)"), 1u)
        << "menu loads report nothing";
    // Level 0 was loaded on the way, but only as a menu.
    EXPECT_EQ(log.Count(LogLevel::Info, "Analytics: ReportLevelStarted(0)"), 0u);

    world.Levels().TotalPoints = 40;
    LanderController::Instance()->ReportLandingSuccess();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Analytics: ReportLevelEnded(1003040)"));
    EXPECT_EQ(world.Levels().TotalPoints, 3040) << "the million goes into the report only";
}

TEST(LevelManagerAnalytics, ACrashReportsThePointsAsTheyAre)
{
    GameWorld world(WithDebugAnalytics());
    engine::LogCapture log;
    PlayLevel(world, 0);
    // Set after loading and directly before the crash, so the report carries exactly 700.
    world.Levels().TotalPoints = 700;
    LanderController::Instance()->ReportDeadlyCollision();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Analytics: ReportLevelEnded(700)"));
}

} // namespace
