#include "game/mission/EventDirector.h"

#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"
#include "game/services/AudioManager.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>

namespace
{
using game::EventDirector;
using game::LanderController;
using game::LevelManager;
using support::GameWorld;

/// A world on the main scene that counts its scene loads.
class EventDirectorTest : public testing::Test
{
protected:
    explicit EventDirectorTest(GameWorld::Options options = {}) : m_World(std::move(options))
    {
        m_World.Engine().SceneLoaded().Subscribe([this](const engine::Scene&, engine::SceneLoadMode)
                                                 { ++m_Loads; });
    }

    EventDirector& Director() { return *m_World.Engine().FindComponent<EventDirector>(); }
    LevelManager& Levels() { return m_World.Levels(); }

    int m_Loads = 0;
    GameWorld m_World;
};

TEST_F(EventDirectorTest, OneSceneChangePerLoadedScene)
{
    m_World.LoadMainScene();
    m_Loads = 0;

    Director().OnStartNewGame();
    Director().OnStartNewGame();
    Director().MoveToNextPlanet();
    // The menu's camera rises to the start for half a second before the play load comes in.
    m_World.Runner().RunFor(0.6);
    EXPECT_EQ(m_Loads, 1);
    EXPECT_FALSE(Levels().IsShowingMenu) << "the first command alone prepared the load";
    EXPECT_EQ(Levels().CurrentLevelIndex(), 0);

    Director().MoveToNextPlanet();
    Director().OnStartNewGame();
    m_World.Runner().RunFrames(5);
    EXPECT_EQ(m_Loads, 2) << "the new scene's director takes a command again";
    EXPECT_TRUE(Levels().IsShowingMenu);
    EXPECT_EQ(Levels().CurrentLevelIndex(), 1);
}

TEST_F(EventDirectorTest, TheContinuationReloadsEvenAfterACommandStartedALoad)
{
    m_World.LoadMainScene();
    m_Loads = 0;

    Director().MoveToNextPlanet();
    Director().OnRewardedVideoSuccess();
    m_World.Runner().RunFrames(5);
    EXPECT_EQ(m_Loads, 2);
}

TEST_F(EventDirectorTest, RunsCommandsByNameAndLogsAnUnknownNameAsAnError)
{
    m_World.LoadMainScene();
    m_Loads = 0;

    EXPECT_FALSE(Director().RunCommand("OnStartNewGameX"));
    EXPECT_TRUE(m_World.Log().Contains(engine::LogLevel::Error, "Unknown menu command \"OnStartNewGameX\""));
    m_World.Runner().RunFrames(3);
    EXPECT_EQ(m_Loads, 0);

    EXPECT_TRUE(Director().RunCommand("OnStartNewGame"));
    m_World.Runner().RunFor(0.6);
    EXPECT_EQ(m_Loads, 1);
    EXPECT_FALSE(Levels().IsShowingMenu);
}

class EventDirectorProposalTest : public EventDirectorTest
{
protected:
    EventDirectorProposalTest()
        : EventDirectorTest(
              GameWorld::Options()
                  .WithLevels(std::vector<game::LevelSettings>(2, support::MakeLevel("Moon", 500.0f)))
                  .WithTuning({{"rewardedads_min_percentage", "10"}}))
    {
    }

    /// Play of the second level up to a crash at height 200 and the proposal that follows.
    void CrashIntoTheProposal()
    {
        m_World.LoadMainScene();
        Levels().SwitchToNextLevel();
        m_World.LoadMainScene();
        Levels().RestartCurrentLevel();
        m_World.LoadMainScene();
        LanderController& lander = *LanderController::Instance();
        lander.Owner().GetTransform().SetPosition({0.0f, 200.0f, 0.0f});
        lander.Owner().GetComponent<engine::Rigidbody>()->SetVelocity({});
        lander.ReportDeadlyCollision();
        m_World.Runner().RunFor(0.3);
        ASSERT_EQ(Levels().PercentageForRestart(), 60);
        m_Loads = 0;
    }
};

TEST_F(EventDirectorProposalTest, AcceptingWithTheDebugAdvertContinuesTheAttemptASecondLater)
{
    CrashIntoTheProposal();

    Director().StartShowingRewardedVideo();
    m_World.Runner().RunFor(0.9);
    EXPECT_EQ(m_Loads, 0);
    EXPECT_TRUE(Levels().ShowRestartProposal()) << "still offered while the video plays";
    EXPECT_EQ(m_World.Engine().GetTime().TimeScale(), 0.0f) << "the reward comes in real time";

    m_World.Runner().RunFor(0.2);
    EXPECT_EQ(m_Loads, 1);
    EXPECT_TRUE(Levels().LevelWasStartedAfterRewardedAd());
    EXPECT_FALSE(Levels().IsShowingMenu);
    EXPECT_NEAR(LanderController::Instance()->Owner().GetTransform().Position().y, 200.0f, 0.5f);
}

TEST_F(EventDirectorProposalTest, DecliningShowsTheMenuWithoutALoad)
{
    CrashIntoTheProposal();

    Director().CloseRetryProposal();
    m_World.Runner().RunFrames(5);
    EXPECT_FALSE(Levels().ShowRestartProposal());
    EXPECT_TRUE(Levels().IsShowingMenu);
    EXPECT_EQ(m_Loads, 0);
}

TEST(EventDirector, TheBackKeyQuitsFromTheMenuAndFromPlay)
{
    for (const bool play : {false, true})
    {
        GameWorld world;
        world.LoadMainScene();
        if (play)
        {
            world.Levels().RestartCurrentLevel();
            world.LoadMainScene();
        }
        world.Runner().RunFrames(3);
        ASSERT_FALSE(world.Engine().QuitRequested());

        world.Engine().Input().SetKeyHeld(engine::Key::Escape, true);
        world.Runner().Step();
        EXPECT_TRUE(world.Engine().QuitRequested()) << (play ? "during play" : "in the menu");
    }
}

TEST(EventDirector, ToggleMusicFlipsTheStoredSwitch)
{
    GameWorld world;
    world.LoadMainScene();
    EventDirector& director = *world.Engine().FindComponent<EventDirector>();
    const auto stored = [&]
    { return engine::PlayerPrefs(world.DataDirectory() / "prefs.json").GetInt("IsMusicEnabled", -1); };

    director.OnToggleMusic();
    EXPECT_FALSE(game::AudioManager::Instance()->IsMusicEnabled());
    EXPECT_EQ(stored(), 0);

    director.OnToggleMusic();
    EXPECT_TRUE(game::AudioManager::Instance()->IsMusicEnabled());
    EXPECT_EQ(stored(), 1);
}

} // namespace
