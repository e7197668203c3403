#include "game/hud/FollowingAwardText.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/FloatingText.h"

#include <algorithm>

namespace game
{

void FollowingAwardText::Initialize(engine::Vec3 positionToFollow, engine::Canvas& parentCanvas)
{
    PositionToFollow = positionToFollow;
    ParentCanvas = &parentCanvas;
    ShowingDuration = TimeToLive - HiddenTime;
    UpdatePosition();
}

void FollowingAwardText::UpdatePosition()
{
    if (!m_Transform)
    {
        m_Transform = GetComponent<engine::RectTransform>();
        m_Text = GetComponent<engine::Text>();
    }
    engine::RectTransform* rect = m_Transform.Get();
    if (!rect)
        return;
    const float height = FloatingText::AnchoredHeight(GetEngine(), PositionToFollow);
    rect->AnchoredPosition = engine::Vec2{0.0f, height} + CollisionOffset;
    rect->AnchoredPosition.y = std::min(rect->AnchoredPosition.y, HighestAnchoredHeight);
}

void FollowingAwardText::OnFrame()
{
    if (!ParentCanvas)
        return;
    UpdatePosition();
    TimeToLive -= FloatingText::RealFrameSeconds(GetEngine());
    float opacity = FloatingText::Opacity(TimeToLive, ShowingDuration);
    if (!m_ReachedShowing && TimeToLive <= ShowingDuration)
    {
        m_ReachedShowing = true;
        if (!OnFirstShown())
        {
            opacity = 0.0f;
            GetEngine().Remove(Owner());
        }
    }
    if (engine::Text* text = m_Text.Get())
        FloatingText::SetOpacity(*text, opacity);
    if (TimeToLive < FloatingText::LifeLeftToRemove)
        GetEngine().Remove(Owner());
}

} // namespace game
