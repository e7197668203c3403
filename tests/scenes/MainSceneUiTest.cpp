// Every button of the main scene, clicked with the mouse where it is drawn, against the effect of the menu
// command it is meant to run.
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/NumberLineText.h"
#include "game/lander/LanderController.h"
#include "game/mission/EventDirector.h"
#include "game/mission/LevelManager.h"
#include "game/services/AudioManager.h"
#include "support/GameWorld.h"
#include "support/SceneSearch.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace
{
using game::LevelManager;
using support::GameWorld;

/// The main scene on the last of three unlocked levels, which can offer the retry proposal after a crash.
class MainSceneButtons
{
public:
    MainSceneButtons() : m_World(ThreeUnlockedLevels(m_Folder.Path()))
    {
        m_World.Engine().SceneLoaded().Subscribe([this](const engine::Scene&, engine::SceneLoadMode)
                                                 { ++m_Loads; });
        m_World.LoadMainScene();
        Settle();
    }

    GameWorld& World() { return m_World; }
    LevelManager& Levels() { return m_World.Levels(); }
    int Loads() const { return m_Loads; }

    engine::GameObject& Canvas() { return *m_World.Engine().Find("Canvas"); }

    /// A few frames, so that the menu widgets have shown what the state asks for and the UI has laid it out.
    void Settle() { m_World.Runner().RunFrames(3); }

    void ChooseLevel(int index)
    {
        while (Levels().CurrentLevelIndex() > index)
        {
            Levels().SwitchToPrevLevel();
            m_World.LoadMainScene();
        }
        Settle();
    }

    /// Play of the current level up to a crash at height 200 and the retry proposal that follows.
    void CrashIntoTheProposal()
    {
        Levels().RestartCurrentLevel();
        m_World.LoadMainScene();
        game::LanderController& lander = *game::LanderController::Instance();
        lander.Owner().GetTransform().SetPosition({0.0f, 200.0f, 0.0f});
        lander.Owner().GetComponent<engine::Rigidbody>()->SetVelocity({});
        lander.ReportDeadlyCollision();
        m_World.Runner().RunFor(0.3);
        ASSERT_TRUE(Levels().ShowRestartProposal());
        Settle();
    }

    /// Play of the last level up to its landing, which ends the campaign.
    void LandTheLastMission()
    {
        Levels().RestartCurrentLevel();
        m_World.LoadMainScene();
        ASSERT_EQ(Levels().CurrentLevelIndex(), 2);
        game::LanderController::Instance()->ReportLandingSuccess();
        ASSERT_TRUE(Levels().ShowClosingScreen());
        Settle();
    }

    /// Presses and releases the mouse over the middle of the button as it was last laid out; scene loads are
    /// counted from here.
    void Click(const std::string& label)
    {
        engine::GameObject* object = support::FindDescendant(Canvas(), label);
        ASSERT_NE(object, nullptr) << label;
        ASSERT_TRUE(object->ActiveInHierarchy()) << label << " is not shown";
        const engine::UiRect& rect = object->GetComponent<engine::RectTransform>()->ScreenRect();
        ASSERT_GT(rect.width, 0.0f) << label << " was never laid out";
        m_Loads = 0;
        engine::InputState& input = m_World.Engine().Input();
        input.SetMousePosition({rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f});
        input.SetMouseButton(true);
        m_World.Runner().Step();
        input.SetMouseButton(false);
        m_World.Runner().Step();
    }

private:
    static GameWorld::Options ThreeUnlockedLevels(const std::filesystem::path& folder)
    {
        support::StorePrefs(folder, {{"MaxUnlockedLevel", 3}});
        return GameWorld::Options()
            .WithDataDirectory(folder)
            .WithLevels(std::vector<game::LevelSettings>(3, support::MakeLevel("Moon", 500.0f)))
            .WithTuning({{"rewardedads_min_percentage", "10"}});
    }

    support::TempDirectory m_Folder;
    GameWorld m_World;
    int m_Loads = 0;
};

struct ButtonCase
{
    const char* command;
    const char* label;
    std::function<void(MainSceneButtons&)> arrange;
    std::function<void(MainSceneButtons&)> expectRan;
};

class MainSceneButtonTest : public testing::TestWithParam<ButtonCase>
{
};

TEST_P(MainSceneButtonTest, RunsItsMenuCommand)
{
    MainSceneButtons scene;
    if (GetParam().arrange)
        GetParam().arrange(scene);
    scene.World().Log().Clear();

    scene.Click(GetParam().label);
    GetParam().expectRan(scene);
    EXPECT_EQ(scene.World().Log().Count(engine::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    MainSceneUi, MainSceneButtonTest,
    testing::Values(ButtonCase{"OnStartNewGame", "START", nullptr,
                               [](MainSceneButtons& scene)
                               {
                                   // After the camera's half-second rise to the start.
                                   scene.World().Runner().RunFor(0.6);
                                   EXPECT_EQ(scene.Loads(), 1);
                                   EXPECT_FALSE(scene.Levels().IsShowingMenu) << "a play load";
                                   EXPECT_EQ(scene.Levels().CurrentLevelIndex(), 2);
                               }},
                    ButtonCase{"MoveToPrevPlanet", "< PREVIOUS", nullptr,
                               [](MainSceneButtons& scene)
                               {
                                   scene.Settle();
                                   EXPECT_EQ(scene.Loads(), 1);
                                   EXPECT_TRUE(scene.Levels().IsShowingMenu);
                                   EXPECT_EQ(scene.Levels().CurrentLevelIndex(), 1);
                               }},
                    ButtonCase{"MoveToNextPlanet", "NEXT >",
                               [](MainSceneButtons& scene) { scene.ChooseLevel(0); },
                               [](MainSceneButtons& scene)
                               {
                                   scene.Settle();
                                   EXPECT_EQ(scene.Loads(), 1);
                                   EXPECT_TRUE(scene.Levels().IsShowingMenu);
                                   EXPECT_EQ(scene.Levels().CurrentLevelIndex(), 1);
                               }},
                    ButtonCase{"OnToggleMusic", "MUSIC ON/OFF", nullptr,
                               [](MainSceneButtons& scene)
                               {
                                   EXPECT_FALSE(game::AudioManager::Instance()->IsMusicEnabled());
                                   EXPECT_EQ(scene.Loads(), 0);
                               }},
                    ButtonCase{"StartShowingRewardedVideo", "CONTINUE (VIDEO)",
                               [](MainSceneButtons& scene) { scene.CrashIntoTheProposal(); },
                               [](MainSceneButtons& scene)
                               {
                                   scene.World().Runner().RunFor(1.2);
                                   EXPECT_EQ(scene.Loads(), 1);
                                   EXPECT_TRUE(scene.Levels().LevelWasStartedAfterRewardedAd());
                                   EXPECT_FALSE(scene.Levels().IsShowingMenu);
                               }},
                    ButtonCase{"CloseClosingScreen", "BACK TO MENU",
                               [](MainSceneButtons& scene) { scene.LandTheLastMission(); },
                               [](MainSceneButtons& scene)
                               {
                                   EXPECT_FALSE(scene.Levels().ShowClosingScreen());
                                   EXPECT_TRUE(scene.Levels().IsShowingMenu) << "the last mission's menu";
                                   EXPECT_EQ(scene.Loads(), 0);
                                   scene.Settle();
                                   scene.Click("START");
                                   scene.Settle();
                                   EXPECT_EQ(scene.Loads(), 1) << "the menu works after the closing screen";
                                   EXPECT_FALSE(scene.Levels().IsShowingMenu) << "the last mission again";
                                   EXPECT_EQ(scene.Levels().CurrentLevelIndex(), 2);
                               }},
                    ButtonCase{"ReplayFirstMission", "REPLAY FROM MISSION 1",
                               [](MainSceneButtons& scene) { scene.LandTheLastMission(); },
                               [](MainSceneButtons& scene)
                               {
                                   scene.Settle();
                                   EXPECT_EQ(scene.Loads(), 1);
                                   EXPECT_FALSE(scene.Levels().ShowClosingScreen());
                                   EXPECT_TRUE(scene.Levels().IsShowingMenu);
                                   EXPECT_EQ(scene.Levels().CurrentLevelIndex(), 0);
                                   EXPECT_EQ(scene.Levels().MaxUnlockedLevel, 3) << "progress is kept";
                               }},
                    ButtonCase{"CloseRetryProposal", "NO, THANKS",
                               [](MainSceneButtons& scene) { scene.CrashIntoTheProposal(); },
                               [](MainSceneButtons& scene)
                               {
                                   EXPECT_FALSE(scene.Levels().ShowRestartProposal());
                                   EXPECT_TRUE(scene.Levels().IsShowingMenu);
                                   EXPECT_EQ(scene.Loads(), 0);
                               }}),
    [](const testing::TestParamInfo<ButtonCase>& testInfo) { return testInfo.param.command; });

TEST(MainSceneUi, EveryButtonOfTheSceneHasItsCaseAbove)
{
    MainSceneButtons scene;
    std::set<std::string> labels;
    support::ForEachDescendant(scene.Canvas(),
                               [&](engine::GameObject& object)
                               {
                                   if (object.GetComponent<engine::Button>())
                                       labels.insert(object.Name());
                               });
    EXPECT_EQ(labels,
              (std::set<std::string>{"START", "< PREVIOUS", "NEXT >", "MUSIC ON/OFF", "CONTINUE (VIDEO)",
                                     "NO, THANKS", "BACK TO MENU", "REPLAY FROM MISSION 1"}));
}

TEST(MainSceneUi, AClickWithNoDirectorInTheSceneIsLoggedAsAnError)
{
    MainSceneButtons scene;
    scene.World().Engine().FindComponent<game::EventDirector>()->RemoveSelf();
    scene.Settle();

    scene.Click("START");
    scene.Settle();
    EXPECT_EQ(scene.Loads(), 0);
    EXPECT_TRUE(scene.World().Log().Contains(
        engine::LogLevel::Error, "No menu director in this scene for the command OnStartNewGame"));
}

TEST(MainSceneUi, OnlyTheLastMissionsLandingShowsTheClosingScreenWithTheScoreOfEveryMission)
{
    MainSceneButtons scene;
    engine::PlayerPrefs& prefs = scene.World().Engine().Prefs();
    prefs.SetInt(LevelManager::HighscoreKey(0), 1200);
    prefs.SetInt(LevelManager::HighscoreKey(1), -5);
    scene.ChooseLevel(1);
    scene.Levels().RestartCurrentLevel();
    scene.World().LoadMainScene();
    game::LanderController::Instance()->ReportLandingSuccess();
    scene.Settle();
    EXPECT_FALSE(scene.Levels().ShowClosingScreen()) << "a mission before the last one";
    EXPECT_FALSE(support::FindDescendant(scene.Canvas(), "BACK TO MENU")->ActiveInHierarchy());

    scene.Levels().SwitchToNextLevel();
    scene.World().LoadMainScene();
    scene.LandTheLastMission();
    const long long expected =
        1200 + scene.Levels().HighScore + prefs.GetInt(LevelManager::HighscoreKey(1), 0);
    EXPECT_EQ(scene.Levels().CampaignScore(), expected) << "the stored best of each mission, none below 0";
    // Found again: every load of the main scene builds its UI anew.
    engine::GameObject& closing = *support::FindDescendant(scene.Canvas(), "ClosingScreen");
    EXPECT_TRUE(support::FindDescendant(closing, "ALL MISSIONS COMPLETED")->ActiveInHierarchy());
    engine::GameObject* score = nullptr;
    support::ForEachDescendant(closing,
                               [&](engine::GameObject& object)
                               {
                                   if (object.GetComponent<game::NumberLineText>())
                                       score = &object;
                               });
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->GetComponent<engine::Text>()->GetText(), "TOTAL SCORE: " + std::to_string(expected));

    EXPECT_FALSE(support::FindDescendant(scene.Canvas(), "START")->ActiveInHierarchy())
        << "the menu behind the closing screen is out of the pointer's and the focus's reach";
    EXPECT_TRUE(scene.Levels().IsShowingMenu) << "the game stays frozen behind it";
    scene.World().LoadMainScene();
    EXPECT_FALSE(scene.Levels().ShowClosingScreen()) << "a scene load closes it";
}

} // namespace
