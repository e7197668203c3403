#include "loading/MainScene.h"

#include "engine/Engine.h"
#include "loading/SceneIndex.h"
#include "mission/LevelManager.h"
#include "services/FirebaseRemoteConfigManager.h"

namespace game
{
namespace
{
void BuildManagers(engine::Engine& engine, const GameContent& content)
{
    engine.CreateObject("FirebaseRemoteConfigManager").AddComponent<FirebaseRemoteConfigManager>();
    LevelManager& levels = engine.CreateObject("LevelManager").AddComponent<LevelManager>();
    levels.Levels = content.levels;
}
} // namespace

void BuildMainScene(engine::Engine& engine, const GameContent& content) { BuildManagers(engine, content); }

void RegisterMainScene(engine::Engine& engine, std::shared_ptr<const GameContent> content)
{
    engine.RegisterScene(MainSceneIndex, "Main", [content](engine::Engine& target) { BuildMainScene(target, *content); });
}

} // namespace game
