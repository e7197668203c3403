#include "game/camera/LanderSpriteColorController.h"

#include "engine/render/SpriteRenderer.h"
#include "game/mission/LevelManager.h"

namespace game
{

void LanderSpriteColorController::OnFirstFrame()
{
    m_SpriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void LanderSpriteColorController::OnFrame()
{
    const LevelManager* levels = LevelManager::Instance();
    engine::SpriteRenderer* sprite = m_SpriteRenderer.Get();
    if (!levels || !sprite)
        return;
    const engine::Color target = levels->CurrentLevel().IsHardcore ? HardcoreColor : NormalColor;
    if (sprite->Color != target)
        sprite->Color = target;
}

} // namespace game
