#pragma once

#include "TempDirectory.h"
#include "engine/platform/LogCapture.h"
#include "engine/runtime/Engine.h"
#include "game/mission/LevelManager.h"
#include "game/scenes/GameContent.h"
#include "support/HeadlessRunner.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace support
{

/// A level with plausible numbers; tests change what they need.
game::LevelSettings MakeLevel(std::string missionName, float landerHeight = 400.0f);
/// `count` levels named "Level 1", "Level 2", ...
std::vector<game::LevelSettings> MakeLevels(int count);

/// Writes stored preferences into a data folder, as an earlier run of the game would have left them.
void StorePrefs(const std::filesystem::path& folder, const std::map<std::string, int>& values);

/// An engine with the game's main scene registered, a data folder of its own (or a given one, to play a
/// second run on the same stored progress) and tuning values served by an in-memory client. What the game
/// logs goes to the world's log capture, not to the terminal.
class GameWorld
{
public:
    struct Options
    {
        std::vector<game::LevelSettings> levels = MakeLevels(5);
        /// Reuse a data folder (a later run of the game); a fresh one when empty.
        std::optional<std::filesystem::path> dataDirectory;
        /// Objects added after the main scene's own, at every load.
        std::function<void(engine::Engine&)> extraObjects;
        /// Tuning values as activated remote values; without them no client exists (safe defaults).
        std::optional<std::map<std::string, std::string>> tuning;
        /// The ad network provider with the house adverts instead of the debug provider.
        bool houseAdverts = false;
        /// The language the device reports to the translations.
        game::Language language = game::Language::Unknown;

        Options& WithLevels(std::vector<game::LevelSettings> value)
        {
            levels = std::move(value);
            return *this;
        }
        Options& WithDataDirectory(std::filesystem::path value)
        {
            dataDirectory = std::move(value);
            return *this;
        }
        Options& WithExtraObjects(std::function<void(engine::Engine&)> value)
        {
            extraObjects = std::move(value);
            return *this;
        }
        Options& WithHouseAdverts()
        {
            houseAdverts = true;
            return *this;
        }
        Options& WithLanguage(game::Language value)
        {
            language = value;
            return *this;
        }
        Options& WithTuning(std::map<std::string, std::string> value)
        {
            tuning = std::move(value);
            return *this;
        }
    };

    GameWorld() : GameWorld(Options{}) {}
    explicit GameWorld(Options options);
    ~GameWorld();

    engine::Engine& Engine() { return *m_Engine; }
    engine::HeadlessRunner& Runner() { return *m_Runner; }
    const std::filesystem::path& DataDirectory() const { return m_DataDirectory; }
    /// Every line logged since the world was made.
    engine::LogCapture& Log() { return m_Log; }
    game::LevelManager& Levels();

    /// Loads the main scene and runs the frame in which it activates.
    void LoadMainScene();
    /// From the first load on: the menus up to the level with this index, then a play load of it.
    void StartPlayOn(int levelIndex);
    /// Sets (or replaces) activated tuning values, for the live manager and the scenes built from now on.
    void SetTuning(const std::map<std::string, std::string>& values);

private:
    // First in, last out: it also hears what the engine logs as it shuts down.
    engine::LogCapture m_Log;
    std::unique_ptr<TempDirectory> m_OwnFolder;
    std::filesystem::path m_DataDirectory;
    std::shared_ptr<game::GameContent> m_Content;
    /// The tuning source the scenes are handed, held here as the app holds its own.
    std::shared_ptr<game::RemoteConfigClient> m_Tuning;
    std::unique_ptr<engine::Engine> m_Engine;
    std::unique_ptr<engine::HeadlessRunner> m_Runner;
};

} // namespace support
