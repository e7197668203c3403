#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine
{
class Assets;
}

namespace game
{

/// The scenes of the start-up sequence and how long it waits for optional loading tasks.
struct LoaderSettings
{
    /// Build index of the late-loader scene.
    int LateLoaderSceneIndex = 1;
    /// Build index of the main scene.
    int MainSceneIndex = 2;
    /// Seconds of real time after which optional tasks are no longer awaited.
    float MaximumLateLoaderTime = 6.0f;
};

/// The settings read from a data file, or why the file was refused.
struct LoaderSettingsResult
{
    std::shared_ptr<const LoaderSettings> settings;
    /// Empty when the file was accepted; otherwise the fault, naming the file and the field.
    std::string error;
};

/// Reads and checks a settings file: one JSON object whose keys are LoaderSettings field names; a field
/// left out keeps its default. `sourceName` labels the messages.
LoaderSettingsResult ParseLoaderSettings(std::string_view jsonText, std::string_view sourceName);

/// The settings file shipped with the game's assets.
inline constexpr const char* BasicLoaderSettingsResource = "loading/BasicLoaderSettings.json";

/// Reads and checks a shipped settings file; a missing file is refused like a broken one.
LoaderSettingsResult LoadLoaderSettings(const engine::Assets& assets,
                                        std::string_view resourceName = BasicLoaderSettingsResource);

} // namespace game
