#include "game/hud/CountdownController.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "game/hud/BaseTextController.h"
#include "game/mission/LevelManager.h"

#include <algorithm>

namespace game
{

void CountdownController::OnFirstFrame()
{
    m_Text = GetComponent<engine::Text>();
    GetEngine().GetTime().SetTimeScale(0.0f);
}

void CountdownController::OnFrame()
{
    TimeToCount -= std::min(GetEngine().GetTime().UnscaledDeltaTime(), MaxTimeDeductionPerFrame);
    const int count = static_cast<int>(TimeToCount);
    if (engine::Text* text = m_Text.Get())
    {
        m_Shown.clear();
        AppendDecimal(m_Shown, count);
        text->AssignText(m_Shown);
    }
    if (count > 0)
        return;
    Owner().SetActive(false);
    if (const LevelManager* levels = LevelManager::Instance())
        GetEngine().GetTime().SetTimeScale(levels->TimeScaleForGameplay());
}

} // namespace game
