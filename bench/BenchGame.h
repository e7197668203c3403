#pragma once

#include "BenchDataFolder.h"
#include "game/app/GameStartup.h"
#include "game/loading/LoadingSceneController.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

/// The game started as players start it, on a fresh data folder that goes when the benchmark ends.
class BenchGame
{
public:
    /// The game on a data folder whose stored preferences are the given JSON text (none when empty).
    explicit BenchGame(const std::string& storedPrefs = {}) : m_Folder(MakeBenchDataFolder())
    {
        if (!storedPrefs.empty())
            std::ofstream(m_Folder / "prefs.json") << storedPrefs;
        game::LaunchOptions options;
        options.dataDirectory = m_Folder.string();
        m_Started = game::StartGame(options);
        SkipLoadingSequence();
    }
    ~BenchGame()
    {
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
