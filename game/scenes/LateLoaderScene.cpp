#include "game/scenes/LateLoaderScene.h"

#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "game/loading/SceneIndex.h"
#include "game/scenes/ServiceManagers.h"

namespace game
{

void BuildLateLoaderScene(engine::Engine& engine, const ServiceContext& services)
{
    engine::GameObject& camera = engine.CreateObject("LateLoaderCamera");
    camera.AddComponent<engine::Camera>().BackgroundColor = {0.01f, 0.01f, 0.05f, 1.0f};

    // Here, not in the main scene, so that the loader can await the tasks they register.
    BuildServiceManagers(engine, services);
}

void RegisterLateLoaderScene(engine::Engine& engine, const ServiceContext& services)
{
    engine.RegisterScene(LateLoaderSceneIndex, "LateLoader",
                         [services](engine::Engine& target) { BuildLateLoaderScene(target, services); });
}

} // namespace game
