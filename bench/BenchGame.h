#pragma once

#include "BenchDataFolder.h"
#include "game/app/GameStartup.h"

#include <filesystem>
#include <system_error>

/// The game started as players start it, on a fresh data folder that goes when the benchmark ends.
class BenchGame
{
public:
    BenchGame() : m_Folder(MakeBenchDataFolder())
    {
        game::LaunchOptions options;
        options.dataDirectory = m_Folder.string();
        m_Started = game::StartGame(options);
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
    std::filesystem::path m_Folder;
    game::StartedGame m_Started;
};
