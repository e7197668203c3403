#include "game/camera/LanderScaleScroller.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"

#include <algorithm>

namespace game
{

void LanderScaleScroller::OnFirstFrame()
{
    if (const LevelManager* levels = LevelManager::Instance())
        m_InputWorldMax = levels->LanderHeightAdjustedByConfig();
}

void LanderScaleScroller::OnFrame()
{
    const LanderController* lander = LanderController::Instance();
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (!lander || !rect || m_InputWorldMax == m_InputWorldMin)
        return;
    const float t = std::clamp((lander->Owner().GetTransform().Position().y - m_InputWorldMin) /
                                   (m_InputWorldMax - m_InputWorldMin),
                               0.0f, 1.0f);
    rect->AnchoredPosition.y = OutputLocalMin + (OutputLocalMax - OutputLocalMin) * t;
}

} // namespace game
