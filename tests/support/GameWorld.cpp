#include "GameWorld.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/loading/SceneIndex.h"
#include "game/scenes/MainScene.h"
#include "game/services/FirebaseRemoteConfigManager.h"
#include "game/services/LocalRemoteConfigClient.h"

#include <stdexcept>

namespace support
{

game::LevelSettings MakeLevel(std::string missionName, float landerHeight)
{
    game::LevelSettings level;
    level.MissionName = std::move(missionName);
    level.MissionYear = "1969";
    level.GravityToShow = "1.62 m/s²";
    level.GravityToUse = 1.0f;
    level.MannedDescription = "Unmanned";
    level.BaseThrust = 20.0f;
    level.MinSpeed = 3.2f;
    level.MaxSpeed = 15.0f;
    level.LanderHeight = landerHeight;
    level.CollisionSpeed = 5.0f;
    // Two background quads, as the shipped levels have.
    level.BackgroundColors = {{0, 0, 0, 1},          {0.05f, 0.05f, 0.1f, 1}, {0.1f, 0.1f, 0.2f, 1},
                              {0.1f, 0.1f, 0.2f, 1}, {0.2f, 0.2f, 0.3f, 1},   {0.5f, 0.5f, 0.55f, 1}};
    level.BackgroundFactors = {0.4f, 0.8f, 0.3f, 0.75f};
    level.PlanetMountains = "Moon_Mountains";
    level.PlanetSoil = "Moon_Soil";
    level.FreeFallMinimumTime = 3.0f;
    return level;
}

std::vector<game::LevelSettings> MakeLevels(int count)
{
    std::vector<game::LevelSettings> levels;
    for (int i = 1; i <= count; ++i)
        levels.push_back(MakeLevel("Level " + std::to_string(i)));
    return levels;
}

void StorePrefs(const std::filesystem::path& folder, const std::map<std::string, int>& values)
{
    engine::PlayerPrefs prefs(folder / "prefs.json");
    for (const auto& [key, value] : values)
        prefs.SetInt(key, value);
    if (!prefs.Flush())
        throw std::runtime_error("could not write the test's stored preferences");
}

GameWorld::GameWorld(Options options)
{
    if (options.dataDirectory)
    {
        m_DataDirectory = *options.dataDirectory;
    }
    else
    {
        m_OwnFolder = std::make_unique<TempDirectory>();
        m_DataDirectory = m_OwnFolder->Path();
    }
    m_Content = std::make_shared<game::GameContent>();
    if (options.tuning)
        SetTuning(*options.tuning);
    m_Content->levels = std::move(options.levels);
    m_Content->audio = game::AudioSettings::Load(engine::Assets(SOFTLAND_SOURCE_ASSETS));
    m_Content->adverts.useAdNetwork = options.houseAdverts;
    m_Content->language = options.language;
    engine::EngineConfig config{m_DataDirectory, SOFTLAND_SOURCE_ASSETS};
    config.picturesRoot = SOFTLAND_BUILT_PICTURES;
    m_Engine = std::make_unique<engine::Engine>(std::move(config));
    m_Runner = std::make_unique<engine::HeadlessRunner>(*m_Engine);

    auto extra = std::move(options.extraObjects);
    auto content = m_Content;
    m_Engine->RegisterScene(game::MainSceneIndex, "Main",
                            [content, extra](engine::Engine& engine)
                            {
                                game::BuildMainScene(engine, *content);
                                if (extra)
                                    extra(engine);
                            });
}

GameWorld::~GameWorld()
{
    m_Runner.reset();
    m_Engine.reset();
}

game::LevelManager& GameWorld::Levels()
{
    game::LevelManager* levels = game::LevelManager::Instance();
    if (!levels)
        throw std::logic_error("no level manager: load the main scene first");
    return *levels;
}

void GameWorld::LoadMainScene()
{
    m_Engine->LoadSceneAsync(game::MainSceneIndex);
    m_Runner->Step();
}

void GameWorld::StartPlayOn(int levelIndex)
{
    LoadMainScene();
    game::LevelManager& levels = Levels();
    while (levels.CurrentLevelIndex() < levelIndex)
    {
        levels.SwitchToNextLevel();
        LoadMainScene();
    }
    while (levels.CurrentLevelIndex() > levelIndex)
    {
        levels.SwitchToPrevLevel();
        LoadMainScene();
    }
    levels.RestartCurrentLevel();
    LoadMainScene();
}

void GameWorld::SetTuning(const std::map<std::string, std::string>& values)
{
    auto client = std::make_shared<game::LocalRemoteConfigClient>();
    for (const auto& [key, text] : game::FirebaseRemoteConfigManager::RegisteredDefaults())
        client->SetDefault(key, text);
    client->Activate(values);
    m_Tuning = client;
    m_Content->services.tuning = client;
    if (game::FirebaseRemoteConfigManager* manager = game::FirebaseRemoteConfigManager::Instance())
        manager->UseTuning(client);
}

} // namespace support
