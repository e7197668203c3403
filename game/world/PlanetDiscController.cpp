#include "game/world/PlanetDiscController.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mission/LevelManager.h"

namespace game
{

void PlanetDiscController::OnFirstFrame()
{
    const LevelManager* levels = LevelManager::Instance();
    engine::SpriteRenderer* renderer = GetComponent<engine::SpriteRenderer>();
    if (!levels || !renderer || !DiscFor || levels->Levels.empty())
        return;
    renderer->Sprite = DiscFor(levels->CurrentLevel());
    renderer->SetEnabled(renderer->Sprite.IsDrawable());
}

} // namespace game
