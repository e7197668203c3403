#include "game/app/GameStartup.h"

#include "engine/platform/DataDirectory.h"
#include "engine/platform/Log.h"
#include "game/app/TextFile.h"
#include "game/loading/LoaderSettings.h"
#include "game/mission/LevelSettingsLoader.h"
#include "game/scenes/LateLoaderScene.h"
#include "game/scenes/LoaderScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/SceneIndex.h"
#include "game/services/FirebaseRemoteConfigManager.h"
#include "game/services/LocalRemoteConfigClient.h"
#include "game/services/ads/AdsServerUrl.h"

#include <nlohmann/json.hpp>

namespace game
{
namespace
{
// Tuning values arrive as JSON numbers, strings or booleans; the client keeps every value as text, as the
// remote service does.
std::string TuningText(const nlohmann::json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_boolean())
        return value.get<bool>() ? "1" : "0";
    return value.dump();
}

std::string ServeTuningFile(const std::string& path)
{
    const std::optional<std::string> text = ReadTextFile(path);
    if (!text)
        return "cannot read the tuning file " + path;
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return "the tuning file " + path + " must hold one JSON object of keys and values";

    std::map<std::string, std::string> values;
    for (const auto& [key, value] : json.items())
    {
        if (!value.is_number() && !value.is_string() && !value.is_boolean())
            return "the tuning file " + path + ": key \"" + key +
                   "\" must be a number, a string or true/false";
        values[key] = TuningText(value);
    }
    auto client = std::make_shared<LocalRemoteConfigClient>();
    for (const auto& [key, fallback] : FirebaseRemoteConfigManager::RegisteredDefaults())
        client->SetDefault(key, fallback);
    client->Activate(values);
    RemoteConfigClient::SetCurrent(client);
    return {};
}

// Broken loader settings do not stop the start: the loading controller reports them missing and waits.
std::shared_ptr<const LoaderSettings> ReadLoaderSettings(const engine::Assets& assets)
{
    LoaderSettingsResult loaded = LoadLoaderSettings(assets);
    if (!loaded.error.empty())
        engine::Log::Error(loaded.error);
    return loaded.settings;
}

// A broken world file leaves the levels without their obstacle fields, not the game without its levels.
WorldContent ReadWorldSets(const engine::Assets& assets)
{
    WorldLoadResult loaded = LoadWorldSets(assets);
    if (!loaded.error.empty())
        engine::Log::Error(loaded.error);
    return std::move(loaded.content);
}

// Players see adverts in the window; headless runs keep the debug provider unless an ad server is named.
AdvertsSetup AdvertsFor(const LaunchOptions& options)
{
    AdvertsSetup setup;
    setup.serverUrl = ConfiguredAdsServerUrl();
    setup.useAdNetwork = options.mode == LaunchOptions::Mode::Window || setup.serverUrl.has_value();
    if (setup.serverUrl && !setup.http)
    {
        engine::Log::Warning("ADs: no HTTP client for the ad server " + *setup.serverUrl +
                             "; showing the house adverts");
        setup.serverUrl.reset();
    }
    return setup;
}
} // namespace

StartedGame StartGame(const LaunchOptions& options)
{
    StartedGame started;
    engine::EngineConfig config;
    config.dataDirectory = engine::ResolveDataDirectory(options.dataDirectory);
    config.assetsRoot = engine::ResolveAssetsRoot(options.assetsDirectory, SOFTLAND_SOURCE_ASSETS);
    config.randomSeed = options.seed;

    const engine::Assets assets(config.assetsRoot);
    LevelLoadResult levels = LoadLevels(assets);
    if (!levels.ok())
    {
        started.error = levels.error;
        return started;
    }
    if (options.tuningPath)
    {
        started.error = ServeTuningFile(*options.tuningPath);
        if (!started.error.empty())
            return started;
    }

    auto content = std::make_shared<GameContent>();
    content->levels = std::move(levels.levels);
    content->adverts = AdvertsFor(options);
    content->world = ReadWorldSets(assets);
    started.content = content;
    started.engine = std::make_unique<engine::Engine>(config);
    RegisterLoaderScene(*started.engine, ReadLoaderSettings(assets));
    RegisterLateLoaderScene(*started.engine);
    RegisterMainScene(*started.engine, content);
    started.engine->LoadSceneAsync(LoaderSceneIndex);
    return started;
}

} // namespace game
