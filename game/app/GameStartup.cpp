#include "game/app/GameStartup.h"

#include "engine/net/PlatformHttpClient.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/ExecutablePath.h"
#include "engine/platform/FileText.h"
#include "engine/platform/Log.h"
#include "game/app/TuningFile.h"
#include "game/hud/LanguageIds.h"
#include "game/loading/LoaderSettings.h"
#include "game/loading/SceneIndex.h"
#include "game/mission/LevelSettingsLoader.h"
#include "game/scenes/LateLoaderScene.h"
#include "game/scenes/LoaderScene.h"
#include "game/scenes/MainScene.h"
#include "game/services/FirebaseRemoteConfigManager.h"
#include "game/services/LocalRemoteConfigClient.h"

#include <unistd.h>

namespace game
{
namespace
{
// Far above any real tuning file, which holds a handful of keys.
constexpr std::size_t MaxTuningBytes = std::size_t{1024} * 1024;

std::string ServeTuningFile(const std::string& path, std::shared_ptr<RemoteConfigClient>& served)
{
    const engine::FileText read = engine::ReadFileOrPipeText(path, MaxTuningBytes);
    if (!read.text)
        return "cannot read the tuning file " + path + " (it " + read.problem + ")";
    const TuningFileResult tuning = ParseTuningFile(path, *read.text);
    if (!tuning.error.empty())
        return tuning.error;
    auto client = std::make_shared<LocalRemoteConfigClient>();
    for (const auto& [key, fallback] : FirebaseRemoteConfigManager::RegisteredDefaults())
        client->SetDefault(key, fallback);
    client->Activate(tuning.values);
    served = client;
    return {};
}

// An installed copy keeps its data in share/softland beside bin/, wherever it was installed to.
std::filesystem::path ShippedAssetsFolder()
{
    return engine::InstalledFolderOr("../share/softland", "levels/levels.json", SOFTLAND_FALLBACK_ASSETS);
}

// Pictures installed beside the data win; a build tree's are rasterised in the build folder.
std::filesystem::path PicturesFolder(const std::filesystem::path& assetsRoot)
{
    std::error_code error;
    if (std::filesystem::is_directory(assetsRoot / "pictures", error))
        return assetsRoot / "pictures";
    return SOFTLAND_FALLBACK_PICTURES;
}

// Only a screen shows the pictures: headless runs keep the base size, so every run traces the same shapes.
int PictureDensityFor(const LaunchOptions& options)
{
    if (options.mode != LaunchOptions::Mode::Window)
        return 1;
    if (options.fullscreen)
        return 2;
    return engine::PictureDensityForScreen(options.windowWidth, options.windowHeight);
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
// The ad network's client is its own: the adverts' scene objects may outlive the online services.
AdvertsSetup AdvertsFor(const LaunchOptions& options, const ServiceSettings& settings, engine::Engine& engine)
{
    AdvertsSetup setup;
    if (!settings.adsUrl.empty())
    {
        setup.serverUrl = settings.adsUrl;
        setup.http = engine::CreatePlatformHttpClient(engine.MainThread());
    }
    setup.useAdNetwork = options.mode == LaunchOptions::Mode::Window || setup.serverUrl.has_value();
    return setup;
}
} // namespace

engine::PicturePrefetch PrefetchLoadingPictures(const LaunchOptions& options)
{
    return {PicturesFolder(engine::ResolveAssetsRoot(options.assetsDirectory, ShippedAssetsFolder())), 1,
            LoaderScenePictures()};
}

engine::PicturePrefetch PrefetchSharpLoadingPictures(const LaunchOptions& options)
{
    const int density = PictureDensityFor(options);
    if (density == 1)
        return {};
    return {PicturesFolder(engine::ResolveAssetsRoot(options.assetsDirectory, ShippedAssetsFolder())),
            density, LoaderScenePictures()};
}

StartedGame StartGame(const LaunchOptions& options)
{
    StartedGame started;
    engine::EngineConfig config;
    config.dataDirectory = engine::ResolveDataDirectory(options.dataDirectory);
    config.assetsRoot = engine::ResolveAssetsRoot(options.assetsDirectory, ShippedAssetsFolder());
    config.randomSeed = options.seed;
    config.picturesRoot = PicturesFolder(config.assetsRoot);
    config.pictureDensity = PictureDensityFor(options);

    const engine::Assets assets(config.assetsRoot);
    LevelLoadResult levels = LoadLevels(assets);
    if (!levels.ok())
    {
        started.error = levels.error;
        return started;
    }
    ServiceSettingsResult services = ResolveServiceSettings(assets, options.serviceUrls);
    if (!services.error.empty())
    {
        started.error = services.error;
        return started;
    }
    if (options.tuningPath)
    {
        started.error = ServeTuningFile(*options.tuningPath, started.tuningFile);
        if (!started.error.empty())
            return started;
        services.settings.remoteConfigUrl.clear();
    }

    auto lock = std::make_unique<engine::DataDirectoryLock>(config.dataDirectory);
    if (lock->IsTakenByAnother())
    {
        started.error = lock->Problem() + "; close it or choose another --data-dir";
        return started;
    }
    // Saving would fail here too, and the engine logs each failed save, so the game still runs.
    if (!lock->IsHeld())
        engine::Log::Warning("Running without the data folder lock: " + lock->Problem());
    started.dataLock = std::move(lock);

    started.engine = std::make_unique<engine::Engine>(config);
    // A folder that is not there or takes no writes fails every save: the menu says so from the start,
    // not only after the first attempt.
    if (!started.dataLock->IsHeld() && ::access(config.dataDirectory.c_str(), W_OK) != 0)
        started.engine->Prefs().ReportCannotSave(started.dataLock->Problem());
    started.services = std::make_unique<OnlineServices>(services.settings, *started.engine);
    auto content = std::make_shared<GameContent>();
    content->levels = std::move(levels.levels);
    content->audio = AudioSettings::Load(assets);
    content->adverts = AdvertsFor(options, services.settings, *started.engine);
    content->language = options.language.value_or(FirstKnownDeviceLanguage(engine::DeviceLanguages()));
    content->world = ReadWorldSets(assets);
    content->services = started.services->Context();
    if (started.tuningFile)
        content->services.tuning = started.tuningFile;
    started.content = content;
    RegisterLoaderScene(*started.engine, ReadLoaderSettings(assets));
    RegisterLateLoaderScene(*started.engine, content->services);
    RegisterMainScene(*started.engine, content);
    started.engine->LoadSceneAsync(LoaderSceneIndex);
    return started;
}

} // namespace game
