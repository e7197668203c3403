// The menu panel of the main scene by menu state: the menu's buttons while the menu is up and no retry
// proposal is offered, the proposal's while it is, neither in play; the level switches where they lead on.
#include "engine/physics/Rigidbody.h"
#include "game/lander/LanderController.h"
#include "game/mission/EventDirector.h"
#include "game/mission/LevelManager.h"
#include "support/GameWorld.h"
#include "support/SceneSearch.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
using support::GameWorld;

/// Which parts of the panel are active.
struct Shown
{
    bool menu = false;
    bool proposal = false;
    bool previous = false;
    bool next = false;

    friend bool operator==(const Shown&, const Shown&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Shown& shown)
    {
        return out << "menu " << shown.menu << ", proposal " << shown.proposal << ", previous "
                   << shown.previous << ", next " << shown.next;
    }
};

/// The main scene on three levels of which `unlocked` are open, started on the highest open one.
class MenuPanelScene
{
public:
    explicit MenuPanelScene(int unlocked) : m_World(Options(m_Folder.Path(), unlocked))
    {
        m_World.LoadMainScene();
    }

    GameWorld& World() { return m_World; }
    game::LevelManager& Levels() { return m_World.Levels(); }

    void Reload() { m_World.LoadMainScene(); }
    void Play()
    {
        Levels().RestartCurrentLevel();
        Reload();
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

    /// The panel after the next frames.
    Shown Panel()
    {
        m_World.Runner().RunFrames(2);
        engine::GameObject& canvas = *m_World.Engine().Find("Canvas");
        const auto active = [&](std::string_view name)
        {
            const engine::GameObject* object = support::FindDescendant(canvas, name);
            return object && object->ActiveInHierarchy();
        };
        return {active("Menu"), active("RetryProposal"), active("< PREVIOUS"), active("NEXT >")};
    }

private:
    static GameWorld::Options Options(const std::filesystem::path& folder, int unlocked)
    {
        support::StorePrefs(folder, {{"MaxUnlockedLevel", unlocked}});
        return GameWorld::Options()
            .WithDataDirectory(folder)
            .WithLevels(std::vector<game::LevelSettings>(3, support::MakeLevel("Moon", 500.0f)))
            .WithTuning({{"rewardedads_min_percentage", "10"}});
    }

    support::TempDirectory m_Folder;
    GameWorld m_World;
};

struct PanelCase
{
    const char* name;
    int unlocked;
    std::function<void(MenuPanelScene&)> arrange;
    Shown expected;
};

class MenuPanelTest : public testing::TestWithParam<PanelCase>
{
};

TEST_P(MenuPanelTest, ShowsWhatTheMenuStateAsksFor)
{
    MenuPanelScene scene(GetParam().unlocked);
    if (GetParam().arrange)
        GetParam().arrange(scene);
    EXPECT_EQ(scene.Panel(), GetParam().expected);
}

void ToLevel(MenuPanelScene& scene, int index)
{
    while (scene.Levels().CurrentLevelIndex() > index)
    {
        scene.Levels().SwitchToPrevLevel();
        scene.Reload();
    }
}

// Shown{menu, proposal, previous, next}; the level switches sit inside the menu, so they count only there.
INSTANTIATE_TEST_SUITE_P(
    MenuPanel, MenuPanelTest,
    testing::Values(
        PanelCase{"MenuOnTheOnlyOpenLevel", 1, nullptr, {true, false, false, false}},
        PanelCase{"MenuOnTheLastOpenLevel", 3, nullptr, {true, false, true, false}},
        PanelCase{"MenuOnTheFirstOfThreeOpen",
                  3,
                  [](MenuPanelScene& s) { ToLevel(s, 0); },
                  {true, false, false, true}},
        PanelCase{
            "MenuBetweenOpenLevels", 3, [](MenuPanelScene& s) { ToLevel(s, 1); }, {true, false, true, true}},
        PanelCase{"Play", 3, [](MenuPanelScene& s) { s.Play(); }, {false, false, false, false}},
        PanelCase{"RetryProposalOffered",
                  3,
                  [](MenuPanelScene& s) { s.CrashIntoTheProposal(); },
                  {false, true, false, false}},
        PanelCase{"RetryProposalDeclined",
                  3,
                  [](MenuPanelScene& s)
                  {
                      s.CrashIntoTheProposal();
                      s.World().Engine().FindComponent<game::EventDirector>()->CloseRetryProposal();
                  },
                  {true, false, true, false}},
        PanelCase{"CrashOnTheFirstLevelGoesStraightToTheMenu",
                  1,
                  [](MenuPanelScene& s)
                  {
                      s.Play();
                      game::LanderController::Instance()->ReportDeadlyCollision();
                      s.World().Runner().RunFor(0.3);
                  },
                  {true, false, false, false}}),
    [](const testing::TestParamInfo<PanelCase>& testInfo) { return testInfo.param.name; });

} // namespace
