#pragma once

#include "BenchDataFolder.h"
#include "game/app/GameStartup.h"
#include "game/loading/LoadingSceneController.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

/// What a benchmark's game starts with besides a fresh data folder.
struct BenchSetup
{
    /// A tuning file's JSON object; none when empty.
    std::string tuningJson;
    /// Stored progress: the levels unlocked, so that the menu opens on the last of them; none when 0.
    int unlockedLevels = 0;
    /// The window the game's pictures are chosen for: their density follows its size.
    int windowWidth = 540;
    int windowHeight = 960;
};

/// The game started as players start it, on a fresh data folder that goes when the benchmark ends.
class BenchGame
{
public:
    explicit BenchGame(const BenchSetup& setup = {}) : m_Folder(MakeBenchDataFolder())
    {
        game::LaunchOptions options;
        options.dataDirectory = m_Folder.string();
        options.windowWidth = setup.windowWidth;
        options.windowHeight = setup.windowHeight;
        if (setup.unlockedLevels > 0)
            std::ofstream(m_Folder / "prefs.json")
                << "{\"MaxUnlockedLevel\": " << setup.unlockedLevels << "}";
        if (!setup.tuningJson.empty())
        {
            options.tuningPath = (m_Folder / "tuning.json").string();
            std::ofstream(*options.tuningPath) << setup.tuningJson;
        }
        m_Started = game::StartGame(options);
        SkipLoadingSequence();
    }
    ~BenchGame()
    {
        m_Started.services.reset();
        m_Started.engine.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    /// Why the game did not start; empty when it did.
    const std::string& Error() const { return m_Started.error; }
    engine::Engine& Engine() { return *m_Started.engine; }

private:
    // Benchmarks measure the main scene, not the loading canvas drawn over it for its first second.
    void SkipLoadingSequence()
    {
        if (!m_Started.error.empty())
            return;
        for (int frame = 0; frame < 600 && (frame < 3 || game::LoadingSceneController::Instance()); ++frame)
            m_Started.engine->RunFrame(1.0 / 60.0);
    }

    std::filesystem::path m_Folder;
    game::StartedGame m_Started;
};
