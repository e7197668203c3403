// The HUD texts of the main scene: the attempt's points, the level's best score and the mission data.
#include "engine/ui/Text.h"
#include "game/mission/LevelManager.h"
#include "support/GameWorld.h"
#include "support/SceneSearch.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using support::GameWorld;

class HudReadoutTest : public testing::Test
{
protected:
    HudReadoutTest() : m_World(Options(m_Folder.Path())) { m_World.LoadMainScene(); }

    /// What the HUD text of that name shows after the next frame.
    std::string Shown(std::string_view name)
    {
        m_World.Runner().Step();
        engine::GameObject* object = support::FindDescendant(*m_World.Engine().Find("Canvas"), name);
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

TEST_F(HudReadoutTest, PointsShowTheAttemptsPointsAndNotTheBestScore)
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

TEST_F(HudReadoutTest, BestScoreIsTheCurrentLevelsAndFollowsANewRecord)
{
    EXPECT_EQ(Shown("HighScore"), "0") << "the second level has no stored score";
    Levels().SwitchToPrevLevel();
    m_World.LoadMainScene();
    EXPECT_EQ(Shown("HighScore"), "4321");

    Levels().HighScore = 5000;
    EXPECT_EQ(Shown("HighScore"), "5000");
}

TEST_F(HudReadoutTest, MissionShowsTheCurrentLevelsDataAndChangesWithTheLevel)
{
    EXPECT_EQ(Shown("Mission"), "2. Apollo 11 (1969)");
    EXPECT_EQ(Shown("MissionKind"), "Manned");
    EXPECT_EQ(Shown("Gravity"), "1.6 m/s²");
    Levels().SwitchToPrevLevel();
    m_World.LoadMainScene();
    EXPECT_EQ(Shown("Mission"), "1. Luna 9 (1966)");
    EXPECT_EQ(Shown("MissionKind"), "Unmanned");
    EXPECT_EQ(Shown("Gravity"), "1.62 m/s²");
}

} // namespace
