#include "game/hud/FreeFallTextController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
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
    if (const engine::RectTransform* rect = GetComponent<engine::RectTransform>())
        m_RestingAt = rect->AnchoredPosition;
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
        m_Rising = false;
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
    FollowBank(*levels, m_RestingAt);
}

void FreeFallTextController::FollowBank(const LevelManager& levels, engine::Vec2 restingAt)
{
    if (levels.BankedFreefalls() != m_BanksSeen)
    {
        m_BanksSeen = levels.BankedFreefalls();
        m_Rising = m_BanksSeen > 0;
    }
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (!rect)
        return;
    const float faded = 1.0f - std::clamp(m_TimeLeftToRemove / TimeToRemove, 0.0f, 1.0f);
    rect->AnchoredPosition = {restingAt.x, restingAt.y + (m_Rising ? faded * BankRise : 0.0f)};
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
