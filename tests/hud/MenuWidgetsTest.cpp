// The menu's widgets in the real main scene, seen through the UI snapshot the runner prints: which buttons
// answer and which notices show, by menu state and by level kind; the play button after an unlock, the
// music lamp, the crew and nation pickers, and the switches of a planet-demo scene.
#include "engine/audio/NullAudioBackend.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/app/UiSnapshot.h"
#include "game/hud/MenuButtonWidgets.h"
#include "game/hud/MenuGroupWidgets.h"
#include "game/hud/MenuSelfDisablers.h"
#include "game/hud/MenuTextWidgets.h"
#include "game/hud/TextTemplate.h"
#include "game/lander/LanderController.h"
#include "game/mission/EventDirector.h"
#include "game/mission/LevelManager.h"
#include "game/services/AudioManager.h"
#include "support/GameWorld.h"
#include "support/SceneSearch.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <set>
#include <string>

namespace
{
using support::GameWorld;
using Names = std::set<std::string>;

const Names kNotices{"HARDCORE MISSION",
                     "MANUAL LANDING",
                     "TRANSMISSION ERROR",
                     "YOU CRASHED",
                     "PAUSED",
                     "Everything runs 35% faster",
                     "Near the ground you drift over rocks: hover, then set down",
                     "The picture breaks up: trust the numbers"};

/// The main scene on three levels of one kind, of which `unlocked` are open, started on the highest open one.
class MenuScene
{
public:
    MenuScene(int unlocked, const std::function<void(game::LevelSettings&)>& kind)
        : m_World(Options(m_Folder.Path(), unlocked, kind))
    {
        m_World.LoadMainScene();
    }

    GameWorld& World() { return m_World; }
    game::LevelManager& Levels() { return m_World.Levels(); }
    game::EventDirector& Director() { return *m_World.Engine().FindComponent<game::EventDirector>(); }

    void Reload() { m_World.LoadMainScene(); }
    void Play()
    {
        Levels().RestartCurrentLevel();
        Reload();
    }
    void ToLevel(int index)
    {
        while (Levels().CurrentLevelIndex() > index)
        {
            Levels().SwitchToPrevLevel();
            Reload();
        }
    }

    /// A crash at height 200 that leaves the retry proposal on offer.
    void CrashIntoTheProposal()
    {
        Play();
        game::LanderController& lander = *game::LanderController::Instance();
        lander.Owner().GetTransform().SetPosition({0.0f, 200.0f, 0.0f});
        lander.Owner().GetComponent<engine::Rigidbody>()->SetVelocity({});
        lander.ReportDeadlyCollision();
        m_World.Runner().RunFor(0.3);
        ASSERT_TRUE(Levels().ShowRestartProposal());
    }

    /// The UI after the next frames.
    nlohmann::json Snapshot()
    {
        m_World.Runner().RunFrames(2);
        return game::DescribeUi(m_World.Engine());
    }
    Names Buttons()
    {
        Names names;
        const nlohmann::json ui = Snapshot();
        for (const auto& button : ui["buttons"])
            names.insert(button["name"].get<std::string>());
        return names;
    }
    Names Notices()
    {
        Names shown;
        const nlohmann::json ui = Snapshot();
        for (const auto& text : ui["texts"])
            if (kNotices.contains(text["text"].get<std::string>()))
                shown.insert(text["text"].get<std::string>());
        return shown;
    }

private:
    static GameWorld::Options Options(const std::filesystem::path& folder, int unlocked,
                                      const std::function<void(game::LevelSettings&)>& kind)
    {
        support::StorePrefs(folder, {{"MaxUnlockedLevel", unlocked}});
        std::vector<game::LevelSettings> levels(3, support::MakeLevel("Moon", 500.0f));
        if (kind)
            for (game::LevelSettings& level : levels)
                kind(level);
        return GameWorld::Options()
            .WithDataDirectory(folder)
            .WithLevels(std::move(levels))
            .WithTuning({{"rewardedads_min_percentage", "10"}});
    }

    support::TempDirectory m_Folder;
    GameWorld m_World;
};

void Hardcore(game::LevelSettings& level)
{
    level.IsHardcore = true;
}
void Manual(game::LevelSettings& level)
{
    level.ManualLandingPhase = true;
}
void Transmission(game::LevelSettings& level)
{
    level.IsTransmissionError = true;
}

struct WidgetCase
{
    const char* name;
    int unlocked;
    std::function<void(game::LevelSettings&)> kind;
    std::function<void(MenuScene&)> arrange;
    Names buttons;
    Names notices;
};

class MenuWidgetsTest : public testing::TestWithParam<WidgetCase>
{
};

TEST_P(MenuWidgetsTest, ShowWhatTheMenuStateAndTheLevelAskFor)
{
    MenuScene scene(GetParam().unlocked, GetParam().kind);
    if (GetParam().arrange)
        GetParam().arrange(scene);
    EXPECT_EQ(scene.Buttons(), GetParam().buttons);
    EXPECT_EQ(scene.Notices(), GetParam().notices);
}

const Names kMenuOnLastOpen{"START", "< PREVIOUS", "MUSIC ON/OFF"};

INSTANTIATE_TEST_SUITE_P(
    MenuWidgets, MenuWidgetsTest,
    testing::Values(WidgetCase{"MenuOnTheOnlyOpenLevel", 1, nullptr, nullptr, {"START", "MUSIC ON/OFF"}, {}},
                    WidgetCase{"MenuOnTheLastOpenLevel", 3, nullptr, nullptr, kMenuOnLastOpen, {}},
                    WidgetCase{"MenuOnTheFirstOfThreeOpen",
                               3,
                               nullptr,
                               [](MenuScene& s) { s.ToLevel(0); },
                               {"START", "NEXT >", "MUSIC ON/OFF"},
                               {}},
                    WidgetCase{"MenuBetweenOpenLevels",
                               3,
                               nullptr,
                               [](MenuScene& s) { s.ToLevel(1); },
                               {"START", "< PREVIOUS", "NEXT >", "MUSIC ON/OFF"},
                               {}},
                    WidgetCase{"Play", 3, nullptr, [](MenuScene& s) { s.Play(); }, {"II"}, {}},
                    WidgetCase{"PlayPaused",
                               3,
                               nullptr,
                               [](MenuScene& s)
                               {
                                   s.Play();
                                   s.Director().PauseFlight();
                               },
                               {"RESUME", "BACK TO MENU"},
                               {"PAUSED"}},
                    WidgetCase{"RetryProposalOffered",
                               3,
                               nullptr,
                               [](MenuScene& s) { s.CrashIntoTheProposal(); },
                               {"CONTINUE (VIDEO)", "NO, THANKS"},
                               {"YOU CRASHED"}},
                    WidgetCase{"RetryProposalDeclined",
                               3,
                               nullptr,
                               [](MenuScene& s)
                               {
                                   s.CrashIntoTheProposal();
                                   s.Director().CloseRetryProposal();
                               },
                               kMenuOnLastOpen,
                               {}},
                    WidgetCase{"CrashOnTheFirstLevelGoesStraightToTheMenu",
                               1,
                               nullptr,
                               [](MenuScene& s)
                               {
                                   s.Play();
                                   game::LanderController::Instance()->ReportDeadlyCollision();
                                   s.World().Runner().RunFor(0.3);
                               },
                               {"START", "MUSIC ON/OFF"},
                               {}},
                    WidgetCase{"HardcoreMenu",
                               3,
                               Hardcore,
                               nullptr,
                               kMenuOnLastOpen,
                               {"HARDCORE MISSION", "Everything runs 35% faster"}},
                    WidgetCase{"HardcoreInPlay", 3, Hardcore, [](MenuScene& s) { s.Play(); }, {"II"}, {}},
                    WidgetCase{
                        "ManualApproachMenu",
                        3,
                        Manual,
                        nullptr,
                        kMenuOnLastOpen,
                        {"MANUAL LANDING", "Near the ground you drift over rocks: hover, then set down"}},
                    WidgetCase{"TransmissionErrorMenu",
                               3,
                               Transmission,
                               nullptr,
                               kMenuOnLastOpen,
                               {"TRANSMISSION ERROR", "The picture breaks up: trust the numbers"}},
                    WidgetCase{"ManualApproachWithTransmissionError",
                               3,
                               [](game::LevelSettings& level)
                               {
                                   Manual(level);
                                   Transmission(level);
                               },
                               nullptr,
                               kMenuOnLastOpen,
                               {"MANUAL LANDING", "TRANSMISSION ERROR",
                                "Near the ground you drift over rocks: hover, then set down",
                                "The picture breaks up: trust the numbers"}},
                    WidgetCase{"HardcoreHidesTheOtherNotices",
                               3,
                               [](game::LevelSettings& level)
                               {
                                   Hardcore(level);
                                   Manual(level);
                                   Transmission(level);
                               },
                               nullptr,
                               kMenuOnLastOpen,
                               {"HARDCORE MISSION", "Everything runs 35% faster"}}),
    [](const testing::TestParamInfo<WidgetCase>& testInfo) { return testInfo.param.name; });

engine::GameObject& Find(GameWorld& world, std::string_view name)
{
    engine::GameObject* found = support::FindDescendant(*world.Engine().Find("Canvas"), name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

TEST(MenuWidgetsAfterAnUnlock, NoticesHideAndThePlayButtonTakesItsOtherPictureUndoingItsScale)
{
    MenuScene scene(1, Hardcore);
    scene.Play();
    engine::GameObject& start = Find(scene.World(), "START");
    start.GetTransform().SetLocalScale({2.0f, 0.5f, 1.0f});
    start.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    scene.Levels().ReportFinishedGame(true);
    ASSERT_TRUE(scene.Levels().LastLandingUnlockedNewLevel());

    EXPECT_EQ(scene.Notices(), Names{});
    const auto& alternate = start.GetComponent<game::ChangePlayButtonAfterNewLevel>()->AlternateImage;
    EXPECT_EQ(start.GetComponent<engine::UiImage>()->Sprite(), alternate);
    EXPECT_EQ(start.GetTransform().LocalScale(), (engine::Vec3{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(start.GetTransform().LocalRotation(), engine::Quat::Identity());

    // Once per scene: an animation that scales the button again keeps its scale.
    start.GetTransform().SetLocalScale({1.2f, 1.2f, 1.0f});
    scene.World().Runner().RunFrames(2);
    EXPECT_EQ(start.GetTransform().LocalScale(), (engine::Vec3{1.2f, 1.2f, 1.0f}));
}

TEST(MenuWidgetsMusicLamp, ShowsTheMusicSwitchByTheNextFrame)
{
    MenuScene scene(1, nullptr);
    scene.World().Runner().RunFrames(1);
    engine::GameObject& lamp = Find(scene.World(), "MusicLamp");
    const auto& toggle = *lamp.GetComponent<game::MusicToggleController>();
    const engine::UiImage& image = *lamp.GetComponent<engine::UiImage>();
    const engine::Text& caption = *support::FindDescendant(Find(scene.World(), "MUSIC ON/OFF"), "Caption")
                                       ->GetComponent<engine::Text>();
    ASSERT_TRUE(game::AudioManager::Instance()->IsMusicEnabled());
    EXPECT_EQ(image.Sprite(), toggle.m_ImageForOn);
    EXPECT_EQ(caption.GetText(), "MUSIC: ON");

    scene.Director().RunCommand("OnToggleMusic");
    scene.World().Runner().Step();
    EXPECT_EQ(image.Sprite(), toggle.m_ImageForOff);
    EXPECT_EQ(caption.GetText(), "MUSIC: OFF");

    scene.Director().RunCommand("OnToggleMusic");
    scene.World().Runner().Step();
    EXPECT_EQ(caption.GetText(), "MUSIC: ON");
}

TEST(MenuWidgetsPulse, SwingsBetweenFourAndTenTenthsTenRadiansASecond)
{
    using game::SpecialLevelNotice;
    EXPECT_FLOAT_EQ(SpecialLevelNotice::PulseOpacity(0.0), 0.7f);
    EXPECT_FLOAT_EQ(SpecialLevelNotice::PulseOpacity(std::numbers::pi / 20.0), 1.0f);
    EXPECT_FLOAT_EQ(SpecialLevelNotice::PulseOpacity(3.0 * std::numbers::pi / 20.0), 0.4f);
    EXPECT_NEAR(SpecialLevelNotice::PulseOpacity(1.0 + 2.0 * std::numbers::pi / 10.0),
                SpecialLevelNotice::PulseOpacity(1.0), 1e-5);
}

TEST(MenuWidgetsPulse, RunsOnRealTimeWhileTheMenuHoldsTheGame)
{
    MenuScene scene(3, Hardcore);
    scene.World().Runner().RunFrames(3);
    const engine::Text& notice = *Find(scene.World(), "HARDCORE MISSION").GetComponent<engine::Text>();
    const double now = scene.World().Engine().GetTime().RealTime();
    EXPECT_FLOAT_EQ(notice.GetColor().a, game::SpecialLevelNotice::PulseOpacity(now));
    EXPECT_FLOAT_EQ(notice.GetColor().r, 1.0f);
}

struct CrewCase
{
    const char* description;
    int child;
};

class MannedSpriteControllerTest : public testing::TestWithParam<CrewCase>
{
};

TEST_P(MannedSpriteControllerTest, PicksTheChildOfTheCrewDescription)
{
    EXPECT_EQ(game::MannedSpriteController::ChildForDescription(GetParam().description), GetParam().child);
}

INSTANTIATE_TEST_SUITE_P(Crews, MannedSpriteControllerTest,
                         testing::Values(CrewCase{"Manned", 0}, CrewCase{"Unmanned", 1}, CrewCase{"Flyby", 2},
                                         CrewCase{"", 0}, CrewCase{"flyby", 0}, CrewCase{"Crewed", 0}));

/// A picker of three children under the scene, after its first frame.
template <class Picker> std::vector<bool> PickedChildren(int nationIndex, std::string crew)
{
    support::TempDirectory folder;
    game::LevelSettings level = support::MakeLevel("Moon");
    level.NationIndex = nationIndex;
    level.MannedDescription = std::move(crew);
    GameWorld world(GameWorld::Options().WithDataDirectory(folder.Path()).WithLevels({level}));
    world.LoadMainScene();
    engine::GameObject& picker = world.Engine().CreateObject("Picker");
    for (const char* name : {"Zero", "One", "Two"})
        picker.CreateChild(name);
    picker.AddComponent<Picker>();
    world.Runner().RunFrames(2);
    std::vector<bool> active;
    for (const auto& child : picker.Children())
        active.push_back(child->ActiveSelf());
    return active;
}

TEST(CrewAndNationPickers, ShowOneChildOrNoneForANationBeyondThem)
{
    EXPECT_EQ(PickedChildren<game::MannedSpriteController>(0, "Flyby"), (std::vector{false, false, true}));
    EXPECT_EQ(PickedChildren<game::MannedSpriteController>(0, "?"), (std::vector{true, false, false}));
    EXPECT_EQ(PickedChildren<game::CountrySpriteController>(1, ""), (std::vector{false, true, false}));
    EXPECT_EQ(PickedChildren<game::CountrySpriteController>(7, ""), (std::vector{false, false, false}));
}

TEST(PlanetDemoSwitches, FollowTheDemoModeAsTheirRulesSay)
{
    MenuScene scene(3, nullptr);
    engine::Engine& engine = scene.World().Engine();
    engine::GameObject& menuOnly = engine.CreateObject("MenuOnly");
    menuOnly.AddComponent<game::DisableInMenu>();
    engine::GameObject& playOnly = engine.CreateObject("PlayOnly");
    playOnly.AddComponent<game::DisableInPlanetDemo>();
    scene.World().Runner().RunFrames(2);
    EXPECT_TRUE(menuOnly.ActiveSelf());
    EXPECT_FALSE(playOnly.ActiveSelf());

    // Pressing play clears the demo mode before the new scene is in: the menu-only object goes at once.
    scene.Levels().RestartCurrentLevel();
    scene.World().Runner().Step();
    EXPECT_FALSE(menuOnly.ActiveSelf());
}

} // namespace

namespace
{

TEST(RetryProposalLine, SaysHowMuchLowerTheRetryStarts)
{
    MenuScene scene(3, nullptr);
    scene.CrashIntoTheProposal();
    const int percentage = scene.Levels().PercentageForRestart();
    const nlohmann::json ui = scene.Snapshot();
    const std::string expected = "CONTINUE " + std::to_string(percentage) + "% CLOSER";
    bool found = false;
    for (const auto& text : ui["texts"])
        found = found || text["text"] == expected;
    EXPECT_TRUE(found) << ui.dump();
    EXPECT_EQ(game::FillTemplateSlot("%{0} DAHA ALÇAKTAN", "42"), "%42 DAHA ALÇAKTAN");
    EXPECT_EQ(game::FillTemplateSlot("NO SLOT", "42"), "NO SLOT");
}

} // namespace

namespace
{

TEST(MenuButtons, AClickRunsTheCommandAndSoundsTheClick)
{
    MenuScene scene(1, nullptr);
    engine::Engine& engine = scene.World().Engine();
    scene.World().Runner().RunFrames(2);
    auto& audio = dynamic_cast<engine::NullAudioBackend&>(engine.Audio());
    const std::size_t plays = audio.Plays().size();
    const engine::UiRect& start =
        Find(scene.World(), "START").GetComponent<engine::RectTransform>()->ScreenRect();
    engine.Input().SetMousePosition({start.x + start.width * 0.5f, start.y + start.height * 0.5f});
    engine.Input().SetMouseButton(true);
    scene.World().Runner().Step();
    engine.Input().SetMouseButton(false);
    scene.World().Runner().Step();

    EXPECT_FALSE(scene.Levels().InPlanetDemoMode()) << "the start command ran";
    ASSERT_GT(audio.Plays().size(), plays);
    EXPECT_EQ(audio.Plays().back().clipName, "MenuClick");
}

} // namespace
