#include "game/hud/BonusPointsTextManager.h"

#include "engine/ui/Canvas.h"
#include "game/hud/AwardTextCopy.h"
#include "game/hud/BonusPointsTextController.h"
#include "game/lander/LanderController.h"

namespace game
{

void BonusPointsTextManager::OnFirstFrame()
{
    if (LanderController* lander = LanderController::Instance())
        lander->OnBonusPointGathered.Subscribe(
            [self = engine::Ref<BonusPointsTextManager>(this)](engine::Vec3 position)
            {
                if (BonusPointsTextManager* manager = self.Get())
                    manager->OnBonusPointGathered(position);
            });
    m_Canvas = Owner().GetComponentInParent<engine::Canvas>();
}

void BonusPointsTextManager::OnBonusPointGathered(engine::Vec3 position)
{
    engine::Canvas* canvas = m_Canvas.Get();
    if (!canvas)
        return;
    SpawnAwardText<BonusPointsTextController>(Owner(), m_SoCloseText.Get(),
                                              [&](BonusPointsTextController& text)
                                              { text.Initialize(position, *canvas); });
}

} // namespace game
