#include "game/hud/SoCloseController.h"

#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"

namespace game
{

bool SoCloseController::OnFirstShown()
{
    if (m_WasShown)
        return true;
    const LanderController* lander = LanderController::Instance();
    if (lander && (lander->IsDestroyed || lander->InExplosionAfterBoost()))
        return false;
    if (LevelManager* levels = LevelManager::Instance())
        levels->ApplySoCloseAward();
    m_WasShown = true;
    return true;
}

} // namespace game
