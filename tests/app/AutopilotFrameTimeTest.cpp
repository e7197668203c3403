// The expert autopilot on the game's own levels at frame times from the default to the coarsest a run
// is flown at: the engine key lasts whole frames, so a long frame holds several physics steps of thrust.
#include "engine/platform/Assets.h"
#include "engine/runtime/Engine.h"
#include "game/app/Autopilot.h"
#include "game/app/GameStartup.h"
#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"
#include "support/GameWorld.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace
{
int LevelIndex(const std::string& missionName)
{
    const nlohmann::json levels =
        nlohmann::json::parse(*engine::Assets(SOFTLAND_SOURCE_ASSETS).LoadText("levels/levels.json"));
    for (std::size_t i = 0; i < levels.at("levels").size(); ++i)
        if (levels.at("levels")[i].at("MissionName") == missionName)
            return static_cast<int>(i);
    return -1;
}

// Flies the first attempt on a level; true when it ends in a landing.
bool FirstAttemptLands(int level, double frameTime)
{
    support::TempDirectory folder;
    support::StorePrefs(folder.Path(), {{"MaxUnlockedLevel", level + 1}});
    game::LaunchOptions options;
    options.dataDirectory = folder.Path().string();
    game::StartedGame game = game::StartGame(options);
    EXPECT_EQ(game.error, "");
    if (!game.engine)
        return false;
    game::Autopilot pilot;
    bool playing = false;
    const auto frames = static_cast<int>(240.0 / frameTime);
    for (int frame = 0; frame < frames; ++frame)
    {
        pilot.Update(*game.engine);
        game.engine->RunFrame(frameTime);
        const game::LevelManager* levels = game::LevelManager::Instance();
        const game::LanderController* lander = game::LanderController::Instance();
        if (!levels || !lander)
            continue;
        playing = playing || !levels->IsShowingMenu;
        if (!playing)
            continue;
        EXPECT_EQ(levels->CurrentLevelIndex(), level);
        // The end of the attempt may show the menu in the same frame.
        if (lander->IsLanded || lander->IsDestroyed)
            return lander->IsLanded;
    }
    return false;
}

TEST(AutopilotFrameTimeTest, TheExpertLandsAtEveryFrameTimeUpToATenth)
{
    // A landing phase lined with rocks (Apollo 11 and Chang'e 3), and straight landings on the Moon and
    // on Mars, whose speed limits leave the touchdown little room.
    for (const char* mission : {"Apollo 11", "Chang'e 3", "Luna 9", "Phoenix"})
    {
        const int level = LevelIndex(mission);
        ASSERT_GE(level, 0) << mission;
        for (const double frameTime : {1.0 / 60.0, 1.0 / 30.0, 0.05, 0.075, 0.1})
            EXPECT_TRUE(FirstAttemptLands(level, frameTime)) << mission << " at frame time " << frameTime;
    }
}

} // namespace
