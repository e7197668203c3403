#include "game/mission/LevelManager.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/loading/SceneIndex.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>

namespace
{
using support::GameWorld;

struct StoredStart
{
    std::map<std::string, int> stored;
    int expectedMaxUnlocked;
    int expectedLevelIndex;
    int expectedRetries;
};

class LevelManagerCreation : public testing::TestWithParam<StoredStart>
{
};

TEST_P(LevelManagerCreation, RestoresProgressAndOpensOnTheHighestUnlockedLevel)
{
    support::TempDirectory folder;
    support::StorePrefs(folder.Path(), GetParam().stored);
    GameWorld world(GameWorld::Options().WithDataDirectory(folder.Path()));
    world.LoadMainScene();

    game::LevelManager& levels = world.Levels();
    EXPECT_EQ(levels.MaxUnlockedLevel, GetParam().expectedMaxUnlocked);
    EXPECT_EQ(levels.CurrentLevelIndex(), GetParam().expectedLevelIndex);
    EXPECT_EQ(levels.RetriesAfterLastSuccess(), GetParam().expectedRetries);
    EXPECT_TRUE(levels.IsShowingMenu) << "the first load of a run is a menu";
    EXPECT_EQ(world.Engine().GetTime().TimeScale(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    StoredKeys, LevelManagerCreation,
    testing::Values(StoredStart{{}, 1, 0, 0},
                    StoredStart{{{"MaxUnlockedLevel", 3}, {"RetriesAfterLastSuccess", 4}}, 3, 2, 4},
                    StoredStart{{{"MaxUnlockedLevel", 7}}, 5, 4, 0},
                    // Damaged values are pulled back into range.
                    StoredStart{{{"MaxUnlockedLevel", 0}}, 1, 0, 0},
                    StoredStart{{{"MaxUnlockedLevel", -3}, {"RetriesAfterLastSuccess", -2}}, 1, 0, 0}));

TEST(LevelManager, SurvivesReloadsAndLaterCopiesRemoveOnlyTheirComponent)
{
    GameWorld world;
    world.LoadMainScene();
    game::LevelManager* first = game::LevelManager::Instance();
    for (int load = 0; load < 3; ++load)
        world.LoadMainScene();
    world.Runner().Step();

    EXPECT_EQ(game::LevelManager::Instance(), first);
    int managers = 0;
    int holderObjects = 0;
    for (const auto& root : world.Engine().ActiveScene()->Roots())
        if (root->Name() == "LevelManager")
        {
            ++holderObjects;
            managers += root->GetComponent<game::LevelManager>() ? 1 : 0;
        }
    EXPECT_EQ(holderObjects, 1) << "the scene's own copy of the object stays";
    EXPECT_EQ(managers, 0) << "its duplicate component is gone";
}

TEST(LevelManager, SwitchingMovesBetweenMenusWithinTheList)
{
    GameWorld world(GameWorld::Options().WithLevels(support::MakeLevels(3)));
    world.LoadMainScene();
    game::LevelManager& levels = world.Levels();

    levels.SwitchToPrevLevel();
    world.LoadMainScene();
    EXPECT_EQ(levels.CurrentLevelIndex(), 0) << "no level before the first";
    EXPECT_TRUE(levels.IsShowingMenu);

    levels.SwitchToNextLevel();
    world.LoadMainScene();
    levels.SwitchToNextLevel();
    world.LoadMainScene();
    EXPECT_EQ(levels.CurrentLevelIndex(), 2);
    levels.SwitchToNextLevel();
    world.LoadMainScene();
    EXPECT_EQ(levels.CurrentLevelIndex(), 2) << "no level after the last";
    EXPECT_TRUE(levels.InPlanetDemoMode());
}

TEST(LevelManager, HighScoreShownAfterAMenuLoadIsTheNewLevels)
{
    support::TempDirectory folder;
    support::StorePrefs(folder.Path(), {{"MaxUnlockedLevel", 2}, {"Highscore_0", 120}, {"Highscore_1", 340}});
    GameWorld world(GameWorld::Options().WithDataDirectory(folder.Path()));
    world.LoadMainScene();
    game::LevelManager& levels = world.Levels();
    EXPECT_EQ(levels.HighScore, 340);

    levels.SwitchToPrevLevel();
    world.LoadMainScene();
    EXPECT_EQ(levels.HighScore, 120);
}

TEST(LevelManager, RestartStartsPlayAndKeepsStartingPlayUntilASwitch)
{
    GameWorld world;
    world.LoadMainScene();
    game::LevelManager& levels = world.Levels();

    levels.RestartCurrentLevel();
    world.LoadMainScene();
    EXPECT_FALSE(levels.IsShowingMenu);
    EXPECT_FALSE(levels.InPlanetDemoMode());
    EXPECT_EQ(world.Engine().GetTime().TimeScale(), 1.0f);

    world.LoadMainScene();
    EXPECT_FALSE(levels.IsShowingMenu) << "a reload after play starts play again";

    levels.SwitchToNextLevel();
    world.LoadMainScene();
    EXPECT_TRUE(levels.IsShowingMenu);
    EXPECT_EQ(levels.CurrentLevelIndex(), 1);
}

TEST(LevelManager, PlayLoadAppliesTheTunedFreeFallThreshold)
{
    GameWorld world(GameWorld::Options().WithTuning({{"freefall_time", "1.5"}}));
    world.LoadMainScene();
    game::LevelManager& levels = world.Levels();
    EXPECT_FLOAT_EQ(levels.FreefallMinimumTime, 3.0f) << "the constructor value holds until play";

    levels.RestartCurrentLevel();
    world.LoadMainScene();
    EXPECT_FLOAT_EQ(levels.FreefallMinimumTime, 3.0f * 1.5f);
}

TEST(LevelManager, TimeScaleForGameplayFollowsMenuHardcoreAndSpeed)
{
    struct Case
    {
        bool hardcore;
        const char* speed;
        bool menu;
        float expected;
    };
    for (const Case& c :
         {Case{false, "1", true, 0.0f}, Case{true, "2", true, 0.0f}, Case{true, "1", false, 1.35f},
          Case{false, "2", false, 2.0f}, Case{true, "2", false, 2.7f}})
    {
        auto levels = support::MakeLevels(1);
        levels[0].IsHardcore = c.hardcore;
        GameWorld world(GameWorld::Options().WithLevels(levels).WithTuning({{"gameplay_speed", c.speed}}));
        world.LoadMainScene();
        world.Levels().IsShowingMenu = c.menu;
        EXPECT_FLOAT_EQ(world.Levels().TimeScaleForGameplay(), c.expected)
            << "hardcore " << c.hardcore << ", speed " << c.speed << ", menu " << c.menu;
    }
}

TEST(LevelManager, ScreenshotModeFreezesAndRestoresTheTimeScale)
{
    GameWorld world;
    world.LoadMainScene();
    game::LevelManager& levels = world.Levels();
    levels.RestartCurrentLevel();
    world.LoadMainScene();

    levels.SetScreenshotMode(true);
    EXPECT_EQ(world.Engine().GetTime().TimeScale(), 0.0f);
    world.Runner().Step();
    EXPECT_EQ(levels.UnscaledDeltaTime(), 0.0f);

    levels.SetScreenshotMode(false);
    EXPECT_EQ(world.Engine().GetTime().TimeScale(), 1.0f);
    world.Runner().Step();
    EXPECT_FLOAT_EQ(levels.UnscaledDeltaTime(), 1.0f / 60.0f);

    levels.IsShowingMenu = true;
    levels.SetScreenshotMode(true);
    levels.SetScreenshotMode(false);
    EXPECT_EQ(world.Engine().GetTime().TimeScale(), 0.0f) << "behind the menu the play scale is 0";
}

TEST(LevelManager, UnscaledDeltaTimeIsTheRealFrameTimeAtAnyTimeScale)
{
    GameWorld world(GameWorld::Options().WithTuning({{"gameplay_speed", "0.5"}}));
    world.LoadMainScene();
    game::LevelManager& levels = world.Levels();
    const engine::Time& time = world.Engine().GetTime();

    world.Runner().Step();
    EXPECT_EQ(time.TimeScale(), 0.0f) << "behind the menu";
    EXPECT_EQ(time.DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(levels.UnscaledDeltaTime(), 1.0f / 60.0f);

    levels.RestartCurrentLevel();
    world.LoadMainScene();
    world.Runner().Step();
    EXPECT_EQ(time.TimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.5f / 60.0f);
    EXPECT_FLOAT_EQ(levels.UnscaledDeltaTime(), 1.0f / 60.0f);

    world.Engine().RunFrame(0.5);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.16f) << "a long frame advances game time by its fixed steps only";
    EXPECT_FLOAT_EQ(levels.UnscaledDeltaTime(), 0.5f);
}

TEST(LevelManagerHeight, AdjustedHeightLowersInFullAtTheRetryThreshold)
{
    struct Case
    {
        int retries;
        float expectedHeight;
    };
    support::TempDirectory folder;
    for (const Case& c : {Case{0, 800.0f}, Case{2, 800.0f}, Case{3, 400.0f}, Case{9, 400.0f}})
    {
        support::StorePrefs(folder.Path(), {{"RetriesAfterLastSuccess", c.retries}});
        GameWorld world(GameWorld::Options()
                            .WithDataDirectory(folder.Path())
                            .WithTuning({{"level_height_modifier", "2"},
                                         {"lowering_min_retries", "3"},
                                         {"lowering_min_factor", "0.5"}}));
        world.LoadMainScene();
        EXPECT_FLOAT_EQ(world.Levels().LanderHeightAdjustedByConfig(), c.expectedHeight)
            << c.retries << " retries";
    }
}

TEST(LevelManagerHeight, SafeDefaultsLeaveTheStartHeightAsItIs)
{
    support::TempDirectory folder;
    support::StorePrefs(folder.Path(), {{"RetriesAfterLastSuccess", 999}});
    GameWorld world(GameWorld::Options().WithDataDirectory(folder.Path()));
    world.LoadMainScene();
    EXPECT_FLOAT_EQ(world.Levels().LanderHeightAdjustedByConfig(), 400.0f);
    EXPECT_FLOAT_EQ(world.Levels().LevelFinalHeight(), 400.0f);
}

} // namespace
