#include "game/hud/StillAwardText.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/hud/FloatingText.h"

namespace game
{

void StillAwardText::Start(engine::Canvas& parentCanvas, std::string shown)
{
    m_ParentCanvas = &parentCanvas;
    ShowingDuration = TimeToLive - HiddenTime;
    m_Text = GetComponent<engine::Text>();
    if (engine::Text* text = m_Text.Get())
        text->SetText(std::move(shown));
}

void StillAwardText::OnFrame()
{
    engine::Text* text = m_Text.Get();
    if (!m_ParentCanvas || !text)
        return;
    TimeToLive -= FloatingText::RealFrameSeconds(GetEngine());
    FloatingText::SetOpacity(*text, FloatingText::Opacity(TimeToLive, ShowingDuration));
    if (TimeToLive < FloatingText::LifeLeftToRemove)
        GetEngine().Remove(Owner());
}

} // namespace game
