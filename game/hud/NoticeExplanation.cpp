#include "game/hud/NoticeExplanation.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game
{
namespace
{
engine::RectTransform* RectOf(engine::Text& text)
{
    return text.Owner().GetComponent<engine::RectTransform>();
}
} // namespace

void NoticeExplanation::OnFirstFrame()
{
    m_Text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    if (engine::RectTransform* own = GetComponent<engine::RectTransform>())
        m_OwnY = own->AnchoredPosition.y;
    if (engine::Text* notice = Notice.Get())
        if (engine::RectTransform* rect = RectOf(*notice))
            m_NoticeY = rect->AnchoredPosition.y;
}

void NoticeExplanation::OnFrame()
{
    engine::Text* text = m_Text.Get();
    engine::Text* notice = Notice.Get();
    if (!text || !notice)
        return;
    const bool shown = notice->Enabled() && notice->Owner().ActiveInHierarchy();
    if (text->Enabled() != shown)
        text->SetEnabled(shown);
    const engine::Text* other = SharesTheSpotWith.Get();
    const float lift = other && other->Enabled() ? StackOffset : 0.0f;
    if (engine::RectTransform* rect = RectOf(*notice))
        rect->AnchoredPosition.y = m_NoticeY + lift;
    if (engine::RectTransform* own = GetComponent<engine::RectTransform>())
        own->AnchoredPosition.y = m_OwnY + lift;
}

} // namespace game
