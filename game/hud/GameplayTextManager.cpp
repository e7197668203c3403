#include "game/hud/GameplayTextManager.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/hud/AwardTextCopy.h"
#include "game/hud/BoostTextController.h"
#include "game/hud/GoodLandingController.h"
#include "game/hud/SoCloseController.h"
#include "game/lander/LanderController.h"

namespace game
{

void GameplayTextManager::OnFirstFrame()
{
    if (LanderController* lander = LanderController::Instance())
    {
        const engine::Ref<GameplayTextManager> self(this);
        lander->OnSoCloseAction.Subscribe(
            [self](engine::Vec3 position)
            {
                if (GameplayTextManager* manager = self.Get())
                    manager->OnSoCloseAction(position);
            });
        lander->OnGoodLanding.Subscribe(
            [self]
            {
                if (GameplayTextManager* manager = self.Get())
                    manager->OnGoodLanding();
            });
        lander->OnRockDestruction.Subscribe(
            [self](engine::Vec3 position)
            {
                if (GameplayTextManager* manager = self.Get())
                    manager->OnRockDestruction(position);
            });
    }
    m_Canvas = Owner().GetComponentInParent<engine::Canvas>();
}

void GameplayTextManager::OnSoCloseAction(engine::Vec3 position)
{
    engine::Canvas* canvas = m_Canvas.Get();
    if (!canvas)
        return;
    SpawnAwardText<SoCloseController>(Owner(), m_SoCloseText.Get(),
                                      [&](SoCloseController& text) { text.Initialize(position, *canvas); });
}

void GameplayTextManager::OnGoodLanding()
{
    engine::Canvas* canvas = m_Canvas.Get();
    if (!canvas)
        return;
    SpawnAwardText<GoodLandingController>(Owner(), m_GoodLandingText.Get(),
                                          [&](GoodLandingController& text) { text.Initialize(*canvas); });
}

void GameplayTextManager::OnRockDestruction(engine::Vec3 position)
{
    engine::Canvas* canvas = m_Canvas.Get();
    if (!canvas)
        return;
    SpawnAwardText<BoostTextController>(
        Owner(), m_BoostText.Get(), [&](BoostTextController& text) { text.Initialize(position, *canvas); });
}

} // namespace game
