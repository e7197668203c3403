// The game's own scenes and levels: after a move to another level in the menu, the reloaded menu shows the
// world of the level it names, not the one it came from.
#include "engine/platform/Assets.h"
#include "engine/runtime/Engine.h"
#include "game/app/GameStartup.h"
#include "game/loading/SceneIndex.h"
#include "game/mission/EventDirector.h"
#include "game/mission/LevelManager.h"
#include "game/scenes/WorldSetsData.h"
#include "support/GameWorld.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr double kFrame = 1.0 / 60.0;

class LevelMoveWorldTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Every level unlocked (the store is clamped to the list), so the menu opens on the last one.
        support::StorePrefs(m_Folder.Path(), {{"MaxUnlockedLevel", 1000}});
        game::LaunchOptions options;
        options.dataDirectory = m_Folder.Path().string();
        m_Game = game::StartGame(options);
        ASSERT_EQ(m_Game.error, "");
        const game::WorldLoadResult world = game::LoadWorldSets(engine::Assets(SOFTLAND_SOURCE_ASSETS));
        ASSERT_EQ(world.error, "");
        for (const game::WorldSetData& set : world.content.sets)
        {
            m_SetNames.push_back("LevelSet" + set.assetSet);
            m_AssetSets.push_back(set.assetSet);
        }
        Engine().SceneLoaded().Subscribe(
            [this](const engine::Scene& scene, engine::SceneLoadMode)
            {
                ++m_Loads;
                m_BuiltDatabases.clear();
                for (const auto& root : scene.Roots())
                    if (root->Name().starts_with("ObstacleDatabase"))
                        m_BuiltDatabases.push_back(root->Name());
            });
        for (int frame = 0; frame < 600 && !game::LevelManager::Instance(); ++frame)
            Engine().RunFrame(kFrame);
        ASSERT_NE(game::LevelManager::Instance(), nullptr) << "the menu is reached";
        Engine().RunFrame(kFrame);
    }

    engine::Engine& Engine() { return *m_Game.engine; }
    const game::LevelManager& Levels() { return *game::LevelManager::Instance(); }

    /// Runs the menu command and the frames up to the end of the frame in which its reload activates.
    void Move(const char* command)
    {
        const int loads = m_Loads;
        Engine().FindComponent<game::EventDirector>()->RunCommand(command);
        for (int frame = 0; frame < 10 && m_Loads == loads; ++frame)
            Engine().RunFrame(kFrame);
        ASSERT_EQ(m_Loads, loads + 1) << command << " reloads the menu";
    }

    /// The level sets left in the scene: the database keeps the current level's and removes the others.
    std::vector<std::string> KeptSets()
    {
        std::vector<std::string> kept;
        for (const std::string& name : m_SetNames)
            if (Engine().Find(name))
                kept.push_back(name);
        return kept;
    }

    std::string CurrentLevelsSet()
    {
        return m_SetNames.at(static_cast<std::size_t>(Levels().CurrentLevel().AssetsIndex));
    }

    support::TempDirectory m_Folder;
    game::StartedGame m_Game;
    std::vector<std::string> m_SetNames;
    std::vector<std::string> m_AssetSets;
    /// The obstacle templates the last load built, the ones it removed again included.
    std::vector<std::string> m_BuiltDatabases;
    int m_Loads = 0;
};

TEST_F(LevelMoveWorldTest, EveryMenuAfterAMoveShowsTheWorldOfTheLevelItNames)
{
    ASSERT_GT(Levels().CurrentLevelIndex(), 0) << "the shipped list has more than one level";
    EXPECT_EQ(KeptSets(), std::vector<std::string>{CurrentLevelsSet()}) << "the first menu";
    while (Levels().CurrentLevelIndex() > 0)
    {
        const int before = Levels().CurrentLevelIndex();
        Move("MoveToPrevPlanet");
        ASSERT_EQ(Levels().CurrentLevelIndex(), before - 1);
        EXPECT_EQ(KeptSets(), std::vector<std::string>{CurrentLevelsSet()})
            << "level " << Levels().CurrentLevelIndex() << " after a move back";
    }
    Move("MoveToNextPlanet");
    ASSERT_EQ(Levels().CurrentLevelIndex(), 1);
    EXPECT_EQ(KeptSets(), std::vector<std::string>{CurrentLevelsSet()}) << "after a move on";
}

// A load builds the obstacle templates of the level's own set only, not those of every set to remove
// all but one of them again.
TEST_F(LevelMoveWorldTest, ALoadBuildsOnlyTheObstacleTemplatesOfTheLevelsSet)
{
    while (Levels().CurrentLevelIndex() > 0)
    {
        Move("MoveToPrevPlanet");
        const std::string own = "ObstacleDatabase" +
                                m_AssetSets.at(static_cast<std::size_t>(Levels().CurrentLevel().AssetsIndex));
        ASSERT_FALSE(m_BuiltDatabases.empty());
        for (const std::string& database : m_BuiltDatabases)
            EXPECT_TRUE(database.starts_with(own))
                << database << " built for level " << Levels().CurrentLevelIndex();
    }
}

} // namespace
