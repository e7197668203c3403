// The HUD readouts: the mission's values through the main scene, and the rules of the speedometer, the
// countdown and the progress percentage.
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "game/hud/CountdownController.h"
#include "game/hud/EngineBudgetGauge.h"
#include "game/hud/PlainTextReadouts.h"
#include "game/hud/SpeedometerController.h"
#include "game/mission/LevelManager.h"
#include "support/GameWorld.h"
#include "support/SceneSearch.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using support::GameWorld;

class HudReadoutsTest : public testing::Test
{
protected:
    HudReadoutsTest() : m_World(Options(m_Folder.Path())) { m_World.LoadMainScene(); }

    /// What the HUD text of that name shows after the next frame.
    std::string Shown(std::string_view name)
    {
        m_World.Runner().Step();
        engine::GameObject* object = support::FindDescendant(*m_World.Engine().Find("HudCanvas"), name);
        const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<no text " + std::string(name) + ">";
    }

    game::LevelManager& Levels() { return m_World.Levels(); }

    support::TempDirectory m_Folder;
    GameWorld m_World;

private:
    // Two levels that differ in every shown field; the first has a stored best score.
    static GameWorld::Options Options(const std::filesystem::path& folder)
    {
        support::StorePrefs(folder, {{"MaxUnlockedLevel", 2}, {"Highscore_0", 4321}});
        game::LevelSettings first = support::MakeLevel("Luna 9");
        first.MissionYear = "1966";
        first.MannedDescription = "Unmanned";
        first.GravityToShow = "1.62 m/s²";
        game::LevelSettings second = support::MakeLevel("Apollo 11");
        second.MissionYear = "1969";
        second.MannedDescription = "Manned";
        second.GravityToShow = "1.6 m/s²";
        return GameWorld::Options().WithDataDirectory(folder).WithLevels({first, second});
    }
};

TEST_F(HudReadoutsTest, PointsShowTheAttemptsPointsAndNotTheBestScore)
{
    Levels().SwitchToPrevLevel();
    m_World.LoadMainScene();
    Levels().RestartCurrentLevel();
    m_World.LoadMainScene();
    ASSERT_EQ(Levels().HighScore, 4321);

    Levels().TotalPoints = 17;
    EXPECT_EQ(Shown("Points"), "17");
    Levels().TotalPoints = 250;
    EXPECT_EQ(Shown("Points"), "250") << "rewritten every frame";
    EXPECT_EQ(Shown("HighScore"), "4321");
}

TEST_F(HudReadoutsTest, BestScoreIsTheCurrentLevelsAndFollowsANewRecord)
{
    EXPECT_EQ(Shown("HighScore"), "0") << "the second level has no stored score";
    Levels().SwitchToPrevLevel();
    m_World.LoadMainScene();
    EXPECT_EQ(Shown("HighScore"), "4321");

    Levels().HighScore = 5000;
    EXPECT_EQ(Shown("HighScore"), "5000");
}

TEST_F(HudReadoutsTest, MissionShowsTheCurrentLevelsDataAndChangesWithTheLevel)
{
    EXPECT_EQ(Shown("Level"), "2");
    EXPECT_EQ(Shown("MissionName"), "Apollo 11");
    EXPECT_EQ(Shown("MissionYear"), "1969");
    EXPECT_EQ(Shown("MissionKind"), "Manned");
    EXPECT_EQ(Shown("Gravity"), "1.6 m/s²");
    Levels().SwitchToPrevLevel();
    m_World.LoadMainScene();
    EXPECT_EQ(Shown("Level"), "1") << "the first level, index 0";
    EXPECT_EQ(Shown("MissionName"), "Luna 9");
    EXPECT_EQ(Shown("MissionYear"), "1966");
    EXPECT_EQ(Shown("MissionKind"), "Unmanned");
    EXPECT_EQ(Shown("Gravity"), "1.62 m/s²");
}

TEST(ProgressPercentageTest, OffsetThenClampedToAWholePercentage)
{
    using game::ProgressPercentageTextController;
    EXPECT_EQ(ProgressPercentageTextController::ShownPercentage(40, 0), 40);
    EXPECT_EQ(ProgressPercentageTextController::ShownPercentage(97, 5), 100);
    EXPECT_EQ(ProgressPercentageTextController::ShownPercentage(3, -5), 0);
    EXPECT_EQ(ProgressPercentageTextController::ShownPercentage(2147483647, 2147483647), 100)
        << "no overflow";
}

TEST(SpeedometerTest, NeedleFromRestToItsStop)
{
    const game::SpeedometerController needle;
    EXPECT_FLOAT_EQ(needle.NeedleAngle(0.0f, 6.0f), 90.0f) << "at rest";
    EXPECT_FLOAT_EQ(needle.NeedleAngle(3.0f, 6.0f), 30.0f);
    EXPECT_FLOAT_EQ(needle.NeedleAngle(-6.0f, 6.0f), -30.0f) << "the size of the speed counts";
    EXPECT_FLOAT_EQ(needle.NeedleAngle(9.0f, 6.0f), -90.0f) << "at its stop from 1.5 times on";
    EXPECT_FLOAT_EQ(needle.NeedleAngle(12.0f, 6.0f), -90.0f) << "pinned at twice the collision speed";
    EXPECT_FLOAT_EQ(needle.NeedleAngle(1.0f, 0.0f), -90.0f) << "no collision speed: any motion is too fast";
}

TEST_F(HudReadoutsTest, SpeedometerTurnsItsNeedleByTheLandersSpeed)
{
    Levels().RestartCurrentLevel();
    m_World.LoadMainScene();
    m_World.Runner().RunFrames(3);
    engine::GameObject* needle = support::FindDescendant(*m_World.Engine().Find("HudCanvas"), "Needle");
    ASSERT_NE(needle, nullptr);
    EXPECT_NE(needle->GetTransform().LocalRotation(), engine::Quat::Identity())
        << "the falling lander moves it";
}

TEST(EngineBudgetGaugeTest, DrainsFromGreenToAmberAndFlashesRedWhenLocked)
{
    const game::EngineBudgetGauge gauge;
    EXPECT_EQ(game::EngineBudgetGauge::BudgetLeft(7.0f, 7.0f), 1.0f);
    EXPECT_EQ(game::EngineBudgetGauge::BudgetLeft(-1.0f, 7.0f), 0.0f);
    EXPECT_EQ(game::EngineBudgetGauge::BudgetLeft(3.0f, 0.0f), 0.0f) << "no budget at all";
    EXPECT_EQ(gauge.BarColor(1.0f, false, 0.0f), gauge.FullColor);
    EXPECT_EQ(gauge.BarColor(0.0f, false, 0.0f), gauge.EmptyColor);
    const engine::Color bright = gauge.BarColor(0.1f, true, 0.0f);
    const engine::Color dim = gauge.BarColor(0.1f, true, 0.5f / gauge.LockedFlashRate);
    EXPECT_EQ(bright.r, gauge.LockedColor.r);
    EXPECT_EQ(bright.a, 1.0f) << "bright in the frame the lock starts";
    EXPECT_LT(dim.a, bright.a) << "and flashing";
}

/// A countdown alone in a scene with the main scene's level manager, at a chosen frame time.
class CountdownTest : public testing::Test
{
protected:
    CountdownTest()
    {
        m_World.LoadMainScene();
        engine::GameObject& object = m_World.Engine().CreateObject("Countdown");
        object.AddComponent<engine::Text>();
        m_Countdown = &object.AddComponent<game::CountdownController>();
        m_Object = &object;
    }

    std::string Shown() const { return m_Object->GetComponent<engine::Text>()->GetText(); }
    game::LevelManager& Levels() { return m_World.Levels(); }

    GameWorld m_World;
    engine::Ref<game::CountdownController> m_Countdown;
    engine::Ref<engine::GameObject> m_Object;
};

TEST_F(CountdownTest, ALongFrameTakesAtMostAFifthOfASecond)
{
    m_World.Engine().RunFrame(1.0 / 60.0);
    m_World.Engine().RunFrame(2.0);
    EXPECT_NEAR(m_Countdown->TimeToCount, 3.8f - 0.2f - 1.0f / 60.0f, 1e-4f);
    EXPECT_EQ(Shown(), "3");
}

TEST_F(CountdownTest, CountsOnRealTimeAndEndsWithTheTimeScaleOfTheMenu)
{
    ASSERT_TRUE(Levels().IsShowingMenu);
    m_World.Runner().RunFor(0.85);
    EXPECT_EQ(Shown(), "2");
    m_World.Runner().RunFor(1.0);
    EXPECT_EQ(Shown(), "1");
    m_World.Runner().RunFor(1.0);
    EXPECT_FALSE(m_Object->ActiveSelf()) << "switched off as the count drops below 1, so no 0 shows";
    EXPECT_EQ(Shown(), "0");
    EXPECT_EQ(m_World.Engine().GetTime().TimeScale(), 0.0f) << "the menu's time scale";
}

} // namespace
