// The game's own start: StartGame with the shipped scenes, as the app runs it.
#include "engine/platform/LogCapture.h"
#include "game/app/GameStartup.h"
#include "game/loading/LoadingSceneController.h"
#include "game/loading/SceneIndex.h"
#include "game/mission/LevelManager.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
constexpr double kFrame = 1.0 / 60.0;

class StartupSequenceTest : public testing::Test
{
protected:
    game::StartedGame Start(std::optional<std::string> assets = std::nullopt)
    {
        game::LaunchOptions options;
        options.dataDirectory = (m_Folder.Path() / "data").string();
        options.assetsDirectory = std::move(assets);
        return game::StartGame(options);
    }

    support::TempDirectory m_Folder;
};

// No outside service registers a task, so nothing waits for the optional-task limit.
TEST_F(StartupSequenceTest, TheGameOpensOnTheLoaderAndReachesTheMenuWithoutWaitingForTheLimit)
{
    game::StartedGame game = Start();
    ASSERT_EQ(game.error, "");
    engine::Engine& engine = *game.engine;

    engine.RunFrame(kFrame);
    EXPECT_EQ(engine.ActiveSceneIndex(), game::LoaderSceneIndex);
    ASSERT_NE(engine.Find("LoadingLogo"), nullptr);
    int frames = 1;
    while (engine.ActiveSceneIndex() != game::MainSceneIndex && frames < 600)
    {
        engine.RunFrame(kFrame);
        ++frames;
    }
    EXPECT_EQ(frames, 6);
    ASSERT_NE(game::LevelManager::Instance(), nullptr);
    EXPECT_TRUE(game::LevelManager::Instance()->IsShowingMenu);

    // The fade takes about 1.17 s of real time; then the loading canvas is gone.
    for (int frame = 0; frame < 75; ++frame)
        engine.RunFrame(kFrame);
    EXPECT_EQ(game::LoadingSceneController::Instance(), nullptr);
    EXPECT_EQ(engine.Find("LoadingLogo"), nullptr);
}

TEST_F(StartupSequenceTest, BrokenLoaderSettingsAreReportedAndTheLoaderStays)
{
    const std::filesystem::path assets = m_Folder.Path() / "assets";
    std::filesystem::copy(SOFTLAND_SOURCE_ASSETS, assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets / "loading" / "BasicLoaderSettings.json") << R"({"MainSceneIndex": "two"})";

    const engine::LogCapture log;
    game::StartedGame game = Start(assets.string());
    ASSERT_EQ(game.error, "") << "the game still starts";
    for (int frame = 0; frame < 60; ++frame)
        game.engine->RunFrame(kFrame);

    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "loading/BasicLoaderSettings.json: field \"MainSceneIndex\": must be a whole number"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Settings cannot be null. Please select BasicLoaderSettings."));
    EXPECT_EQ(game.engine->ActiveSceneIndex(), game::LoaderSceneIndex);
}

} // namespace
