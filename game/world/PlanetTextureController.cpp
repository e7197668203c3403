#include "game/world/PlanetTextureController.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/mission/LevelManager.h"

namespace game
{

void PlanetTextureController::OnFirstFrame()
{
    const LevelManager* levels = LevelManager::Instance();
    engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
    if (!levels || !renderer || !renderer->SharedMaterial || !Textures)
        return;
    renderer->SharedMaterial->SetMainTexture(Textures(TextureName(levels->CurrentLevel())));
}

const std::string& MountainsMeshController::TextureName(const LevelSettings& level) const
{
    return level.PlanetMountains;
}

const std::string& SoilMeshController::TextureName(const LevelSettings& level) const
{
    return level.PlanetSoil;
}

} // namespace game
