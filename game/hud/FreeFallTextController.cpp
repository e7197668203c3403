#include "game/hud/FreeFallTextController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/hud/AwardWords.h"
#include "game/hud/BaseTextController.h"
#include "game/hud/FloatingText.h"
#include "game/mission/LevelManager.h"

#include <algorithm>

namespace game
{

void FreeFallTextController::OnFirstFrame()
{
    m_Text = GetComponent<engine::Text>();
    if (engine::Text* text = m_Text.Get())
        text->SetEnabled(false);
}

void FreeFallTextController::OnFrame()
{
    engine::Text* text = m_Text.Get();
    const LevelManager* levels = LevelManager::Instance();
    if (!text || !levels)
        return;
    const int points = levels->ComputeTemporaryFreefallPoints();
    if (points > 0)
    {
        m_TimeLeftToRemove = TimeToRemove;
        ShowPoints(*text, points);
    }
    else
    {
        m_TimeLeftToRemove -= FloatingText::RealFrameSeconds(GetEngine());
    }
    const bool visible = m_TimeLeftToRemove > 0.0f;
    if (visible)
        FloatingText::SetOpacity(*text, std::clamp(m_TimeLeftToRemove / TimeToRemove, 0.0f, 1.0f));
    if (text->Enabled() != visible)
        text->SetEnabled(visible);
}

void FreeFallTextController::ShowPoints(engine::Text& text, int points)
{
    m_Shown.clear();
    m_Shown += AwardWords::Translated("Free Fall");
    m_Shown += "\n+";
    AppendDecimal(m_Shown, points);
    text.AssignText(m_Shown);
}

} // namespace game
