#include "game/world/QuadColorsController.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/mission/LevelManager.h"

#include <string>

namespace game
{

void QuadColorsController::OnFirstFrame()
{
    const LevelManager* levels = LevelManager::Instance();
    engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
    if (!levels || !renderer || !renderer->SharedMaterial)
        return;
    const LevelSettings& level = levels->CurrentLevel();
    const auto colors = static_cast<std::size_t>(IndexOffset) * ColorsPerQuad;
    const auto factors = static_cast<std::size_t>(IndexOffset) * FactorsPerQuad;
    // Level data is checked when loaded, but a quad beyond the level's table must not read past it.
    if (IndexOffset < 0 || level.BackgroundColors.size() < colors + ColorsPerQuad ||
        level.BackgroundFactors.size() < factors + FactorsPerQuad)
    {
        engine::Log::Error("Background quad " + std::to_string(IndexOffset) + " is not in the colours of " +
                           level.MissionName);
        return;
    }
    engine::Material& material = *renderer->SharedMaterial;
    material.SetColor("_Color1", level.BackgroundColors[colors]);
    material.SetColor("_Color2", level.BackgroundColors[colors + 1]);
    material.SetColor("_Color3", level.BackgroundColors[colors + 2]);
    material.SetFloat("_ColorEnd1", level.BackgroundFactors[factors]);
    material.SetFloat("_ColorEnd2", level.BackgroundFactors[factors + 1]);
}

} // namespace game
