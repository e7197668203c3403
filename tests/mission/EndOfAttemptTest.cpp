/*
 * Plays levels to a landing or a crash inside a GameWorld and checks what follows: points, high
 * score, unlocked levels, failed attempts, the retry proposal and the closing screen. A test
 * builds a world, in some cases over a folder with stored values, brings it to play through
 * StartPlayOn and ends the attempt through the LanderController. It then checks the LevelManager's
 * state in memory and, for values that are kept, what StoredOnDisk finds in the file. Scene
 * changes asked of the EventDirector happen in the next frame, so a Step stands between a command
 * and the checks on the new scene.
 */
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/lander/LanderController.h"
#include "game/mission/EventDirector.h"
#include "game/mission/LevelManager.h"
#include "support/GameWorld.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
using game::LanderController;
using game::LevelManager;
using support::GameWorld;

/// What a later run of the game would read from the store.
int StoredOnDisk(const GameWorld& world, const std::string& key, int defaultValue)
{
    // A new PlayerPrefs sees only what reached the file, so a value set in memory but not saved
    // comes back as defaultValue. The tests pass -1, which none of the expected values equals.
    return engine::PlayerPrefs(world.DataDirectory() / "prefs.json").GetInt(key, defaultValue);
}

/// Starts play of the level with the given index, from whichever level the game opens on.
void StartPlayOn(GameWorld& world, int index)
{
    // The LevelManager outlives scene loads, so one reference serves the whole walk. The index
    // must belong to one of the world's levels, otherwise a loop would not end.
    world.LoadMainScene();
    LevelManager& levels = world.Levels();
    while (levels.CurrentLevelIndex() < index)
    {
        levels.SwitchToNextLevel();
        world.LoadMainScene();
    }
    while (levels.CurrentLevelIndex() > index)
    {
        levels.SwitchToPrevLevel();
        world.LoadMainScene();
    }
    // RestartCurrentLevel makes the next load start play; without it the world would stand in the
    // level's menu.
    levels.RestartCurrentLevel();
    world.LoadMainScene();
}

// Looked up at each call because a scene load brings a new director and a kept reference would go
// stale. Needs a loaded scene.
game::EventDirector& Director(GameWorld& world)
{
    return *world.Engine().FindComponent<game::EventDirector>();
}

/// The lander, standing still at the given height, reports a crash there.
void CrashAt(float height)
{
    LanderController& lander = *LanderController::Instance();
    lander.Owner().GetTransform().SetPosition({0.0f, height, 0.0f});
    // Drops the speed gained in earlier frames, which would otherwise carry the lander away from
    // the chosen height.
    lander.Owner().GetComponent<engine::Rigidbody>()->SetVelocity({});
    lander.ReportDeadlyCollision();
}

float LanderHeight()
{
    return LanderController::Instance()->Owner().GetTransform().Position().y;
}

/// Two levels starting at 500 with the retry proposal offered above 10 percent.
GameWorld::Options ProposalWorld()
{
    // Two levels, because the first one gets no proposal and the second has to be played to see
    // it.
    return GameWorld::Options()
        .WithLevels(std::vector<game::LevelSettings>(2, support::MakeLevel("Moon", 500.0f)))
        .WithTuning({{"rewardedads_min_percentage", "10"}});
}

// Index 2 counts as level 3, so 40 points become 40 + 3 * 1000 = 3040. No frame runs between
// setting the points and the landing, so no time point enters the sum, and scoring and saving must
// both happen inside the report.
TEST(EndOfAttempt, LandingAddsTheLevelNumberInThousandsAndStoresTheHighScore)
{
    GameWorld world;
    StartPlayOn(world, 2);
    LevelManager& levels = world.Levels();
    levels.TotalPoints = 40;

    LanderController::Instance()->ReportLandingSuccess();

    EXPECT_EQ(levels.TotalPoints, 3040);
    EXPECT_EQ(levels.HighScore, 3040);
    EXPECT_TRUE(levels.IsShowingMenu) << "the menu shows at once after a landing";
    EXPECT_FALSE(levels.ShowRestartProposal());
    EXPECT_EQ(StoredOnDisk(world, "Highscore_2", -1), 3040);
    EXPECT_EQ(StoredOnDisk(world, "RetriesAfterLastSuccess", -1), 0);
}

struct UnlockCase
{
    // Counted from one: 5 means that indices 0 to 4 are open. playedIndex and restartIndex count
    // from zero.
    int storedUnlocked;
    int playedIndex;
    int expectedUnlocked;
    int restartIndex;
    bool restartShowsMenu;
};

class LandingUnlock : public testing::TestWithParam<UnlockCase>
{
};

TEST_P(LandingUnlock, OnlyTheHighestUnlockedLevelUnlocksAndRestartFollows)
{
    const UnlockCase& c = GetParam();
    // Declared before the world and so destroyed after it, which keeps the store's folder in place
    // for the world's whole life.
    support::TempDirectory folder;
    support::StorePrefs(folder.Path(), {{"MaxUnlockedLevel", c.storedUnlocked}});
    GameWorld world(GameWorld::Options().WithLevels(support::MakeLevels(8)).WithDataDirectory(folder.Path()));
    StartPlayOn(world, c.playedIndex);
    LevelManager& levels = world.Levels();

    LanderController::Instance()->ReportLandingSuccess();

    // The stored number changes only with an unlock, so the expected flag follows from comparing
    // the two: 5 to 6 is an unlock, 8 to 8 is not.
    const bool unlocked = c.expectedUnlocked != c.storedUnlocked;
    EXPECT_EQ(levels.MaxUnlockedLevel, c.expectedUnlocked);
    EXPECT_EQ(levels.LastLandingUnlockedNewLevel(), unlocked);
    EXPECT_EQ(StoredOnDisk(world, "MaxUnlockedLevel", -1), c.expectedUnlocked);

    Director(world).OnStartNewGame();
    world.Runner().Step();
    EXPECT_EQ(levels.CurrentLevelIndex(), c.restartIndex);
    EXPECT_EQ(levels.IsShowingMenu, c.restartShowsMenu) << "a new level leads to its menu, else play again";
}

// Index 4 is level 5, equal to the stored 5, so 6 opens and the restart goes to index 5. Index 2
// is level 3, below 5, and changes nothing. Index 7 is level 8 of 8, with no ninth to open.
INSTANTIATE_TEST_SUITE_P(EightLevels, LandingUnlock,
                         testing::Values(UnlockCase{5, 4, 6, 5, true},   // the highest unlocked level
                                         UnlockCase{5, 2, 5, 2, false},  // an earlier, passed level
                                         UnlockCase{8, 7, 8, 7, false},  // the last level
                                         UnlockCase{1, 0, 2, 1, true})); // a first run's first landing

// The values next to the stored 500 pin down the comparison: 499 and an equal 500 leave it alone,
// 501 replaces it.
TEST(EndOfAttempt, OnlyMorePointsThanTheStoredHighScoreAreKept)
{
    struct Case
    {
        int points;
        int expectedHighScore;
    };
    for (const Case& c : {Case{499, 500}, Case{500, 500}, Case{501, 501}, Case{0, 500}})
    {
        support::TempDirectory folder;
        support::StorePrefs(folder.Path(), {{"Highscore_0", 500}});
        GameWorld world(GameWorld::Options().WithDataDirectory(folder.Path()));
        StartPlayOn(world, 0);
        LevelManager& levels = world.Levels();
        // Set right before the crash with no frame in between, so the score compared is exactly
        // this one.
        levels.TotalPoints = c.points;

        CrashAt(200.0f);

        EXPECT_EQ(levels.HighScore, c.expectedHighScore) << c.points << " points";
        EXPECT_EQ(StoredOnDisk(world, "Highscore_0", -1), c.expectedHighScore) << c.points << " points";
    }
}

// The first level's crash covers (500 - 100) / 500 = 80 percent, well above 10, so its index alone
// rules it out. A crash at 250 covers exactly 50 percent against a minimum of 50, so equality is
// not enough. Without tuning even a crash at 30 brings no offer.
TEST(EndOfAttempt, NoProposalOnTheFirstLevelAtOrBelowTheMinimumOrWithTheSafeDefault)
{
    struct Case
    {
        const char* what;
        // With nullopt the world gets no tuning values and the game falls back on its own default.
        std::optional<std::map<std::string, std::string>> tuning;
        int levelIndex;
        float crashHeight;
    };
    const std::map<std::string, std::string> tenPercent{{"rewardedads_min_percentage", "10"}};
    const std::map<std::string, std::string> fiftyPercent{{"rewardedads_min_percentage", "50"}};
    for (const Case& c :
         {Case{"first level", tenPercent, 0, 100.0f}, Case{"safe default", std::nullopt, 1, 30.0f},
          Case{"descended just the minimum", fiftyPercent, 1, 250.0f}})
    {
        GameWorld::Options options = ProposalWorld();
        options.tuning = c.tuning;
        GameWorld world(options);
        StartPlayOn(world, c.levelIndex);
        LevelManager& levels = world.Levels();

        CrashAt(c.crashHeight);
        // The offer is decided between 0.2 and 0.3 s after the crash, as RetryProposal checks. An
        // earlier look would find no proposal in any case and prove nothing.
        world.Runner().RunFor(0.3);

        EXPECT_FALSE(levels.ShowRestartProposal()) << c.what;
        EXPECT_TRUE(levels.IsShowingMenu) << c.what << ": the menu shows instead";
    }
}

/// Records the start height that objects see when they are created with a scene and on their first frame.
class StartHeightProbe : public engine::ComponentOf<StartHeightProbe>
{
public:
    // -1 is no possible start height, so it marks a hook that has not run.
    float AtCreation = -1.0f;
    float AtFirstFrame = -1.0f;

protected:
    void OnCreate() override { AtCreation = LevelManager::Instance()->LevelFinalHeight(); }
    void OnFirstFrame() override { AtFirstFrame = LevelManager::Instance()->LevelFinalHeight(); }
};

struct Continuation
{
    float crashHeight;
    int expectedPercentage;
    float expectedStartHeight;
};

class RetryProposal : public testing::TestWithParam<Continuation>
{
};

// Follows one attempt through crash, proposal, reward and continuation, then through a second
// crash and an ordinary restart. The order matters, because the later checks rely on the marks
// that the continuation left in the LevelManager.
TEST_P(RetryProposal, ContinuesFromTheCrashHeightOnceAndOnlyOnce)
{
    const Continuation& c = GetParam();
    GameWorld::Options options = ProposalWorld();
    // Created along with the scene's own objects, so the continued scene has a fresh probe with
    // its own two readings.
    options.WithExtraObjects([](engine::Engine& engine)
                             { engine.CreateObject("Probe").AddComponent<StartHeightProbe>(); });
    GameWorld world(options);
    StartPlayOn(world, 1);
    LevelManager& levels = world.Levels();

    CrashAt(c.crashHeight);
    world.Runner().RunFor(0.2);
    EXPECT_FALSE(levels.ShowRestartProposal()) << "decided only after the slowdown's first moment";
    EXPECT_FALSE(levels.IsShowingMenu);
    world.Runner().RunFor(0.1);
    ASSERT_TRUE(levels.ShowRestartProposal());
    EXPECT_EQ(levels.PercentageForRestart(), c.expectedPercentage);
    EXPECT_FALSE(levels.IsShowingMenu);

    // Reports the reward directly, so no video has to run first.
    Director(world).OnRewardedVideoSuccess();
    world.Runner().Step();

    // Half a unit leaves room for the short fall in the frame that has already run.
    EXPECT_NEAR(LanderHeight(), c.expectedStartHeight, 0.5f);
    EXPECT_TRUE(levels.LevelWasStartedAfterRewardedAd());
    EXPECT_EQ(levels.PercentageForRestart(), 0);
    EXPECT_FALSE(levels.IsShowingMenu);
    // Only the load order starts it lower: created before the scene-load reaction clears the percentage.
    const StartHeightProbe& probe = *world.Engine().FindComponent<StartHeightProbe>();
    EXPECT_NEAR(probe.AtCreation, c.expectedStartHeight, 1e-3f);
    EXPECT_FLOAT_EQ(probe.AtFirstFrame, 500.0f);

    // The same height would again give a share far above 10 percent, so only the mark of a
    // continued attempt can hold the offer back.
    CrashAt(c.crashHeight);
    world.Runner().RunFor(0.3);
    EXPECT_FALSE(levels.ShowRestartProposal()) << "a continued attempt is not offered again";
    EXPECT_TRUE(levels.IsShowingMenu);

    Director(world).OnStartNewGame();
    world.Runner().Step();
    EXPECT_FALSE(levels.LevelWasStartedAfterRewardedAd());
    EXPECT_NEAR(LanderHeight(), 500.0f, 0.5f) << "the next attempt starts from the top again";
}

// A crash at 200 leaves 300 of 500 covered, 60 percent, and the remaining 40 percent give the
// start at 200. From 90 it is 410 of 500, 82 percent, and the remaining 18 percent give 90.
INSTANTIATE_TEST_SUITE_P(StartAt500, RetryProposal,
                         testing::Values(Continuation{200.0f, 60, 200.0f},
                                         // Below 90 the crash counts as one at 90.
                                         Continuation{30.0f, 82, 90.0f}));

TEST(EndOfAttempt, EveryCrashCountsAndEnoughOfThemLowerTheStartUntilALanding)
{
    GameWorld world(GameWorld::Options()
                        .WithLevels({support::MakeLevel("Moon", 500.0f)})
                        .WithTuning({{"lowering_min_retries", "2"}, {"lowering_min_factor", "0.5"}}));
    StartPlayOn(world, 0);
    LevelManager& levels = world.Levels();

    // Attempt n starts after n - 1 failures. The third is the first with two behind it, the
    // required minimum, and starts at 500 * 0.5 = 250; a further failure does not go below that
    // factor.
    const float expectedStarts[] = {500.0f, 500.0f, 250.0f, 250.0f};
    for (int crash = 1; crash <= 4; ++crash)
    {
        EXPECT_NEAR(LanderHeight(), expectedStarts[crash - 1], 0.5f) << "attempt " << crash;
        CrashAt(100.0f);
        world.Runner().RunFor(1.0);
        EXPECT_EQ(levels.RetriesAfterLastSuccess(), crash);
        EXPECT_EQ(StoredOnDisk(world, "RetriesAfterLastSuccess", -1), crash);
        Director(world).OnStartNewGame();
        world.Runner().Step();
    }

    // The loop's last pass has already started a fifth attempt, and this landing ends it.
    LanderController::Instance()->ReportLandingSuccess();
    EXPECT_EQ(StoredOnDisk(world, "RetriesAfterLastSuccess", -1), 0);
    world.Runner().RunFor(1.0);
    Director(world).OnStartNewGame();
    world.Runner().Step();
    EXPECT_NEAR(LanderHeight(), 500.0f, 0.5f) << "a landing ends the lowering";
}

TEST(EndOfAttempt, TheFailedAttemptCountStopsAtTheTopOfItsRange)
{
    support::TempDirectory folder;
    // One more than INT_MAX would overflow a signed int, which is undefined behaviour, so the
    // count has to stay where it is.
    support::StorePrefs(folder.Path(), {{"RetriesAfterLastSuccess", INT_MAX}});
    GameWorld world(GameWorld::Options().WithDataDirectory(folder.Path()));
    StartPlayOn(world, 0);

    CrashAt(100.0f);
    world.Runner().RunFor(1.0);

    EXPECT_EQ(world.Levels().RetriesAfterLastSuccess(), INT_MAX);
    EXPECT_EQ(StoredOnDisk(world, "RetriesAfterLastSuccess", -1), INT_MAX);
}

struct ClosingCase
{
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    int playedIndex;
    bool lands;
    bool closingScreen;
};

class ClosingScreen : public testing::TestWithParam<ClosingCase>
{
};

TEST_P(ClosingScreen, ShowsOnlyWhenTheLastMissionIsCompletedAndLeadsBackToTheFirstMissionsMenu)
{
    const ClosingCase& c = GetParam();
    support::TempDirectory folder;
    // All three levels are open from the start, so landing on the last one unlocks nothing and the
    // closing screen cannot depend on a new unlock.
    support::StorePrefs(folder.Path(), {{"MaxUnlockedLevel", 3}});
    GameWorld world(GameWorld::Options().WithLevels(support::MakeLevels(3)).WithDataDirectory(folder.Path()));
    StartPlayOn(world, c.playedIndex);
    LevelManager& levels = world.Levels();

    if (c.lands)
        LanderController::Instance()->ReportLandingSuccess();
    else
        CrashAt(50.0f);
    world.Runner().RunFor(0.5);
    EXPECT_EQ(levels.ShowClosingScreen(), c.closingScreen);
    // The replay command is tried only where the closing screen offers it.
    if (!c.closingScreen)
        return;

    Director(world).ReplayFirstMission();
    world.Runner().Step();
    EXPECT_FALSE(levels.ShowClosingScreen());
    EXPECT_TRUE(levels.IsShowingMenu);
    EXPECT_EQ(levels.CurrentLevelIndex(), 0);
    EXPECT_EQ(levels.MaxUnlockedLevel, 3);
    EXPECT_EQ(StoredOnDisk(world, "MaxUnlockedLevel", -1), 3) << "replaying keeps the progress";
}

INSTANTIATE_TEST_SUITE_P(ThreeLevels, ClosingScreen,
                         testing::Values(ClosingCase{"LastLanded", 2, true, true},
                                         ClosingCase{"LastCrashed", 2, false, false},
                                         ClosingCase{"EarlierLanded", 1, true, false}),
                         [](const testing::TestParamInfo<ClosingCase>& testInfo)
                         { return testInfo.param.name; });

} // namespace
