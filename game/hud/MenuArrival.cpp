#include "game/hud/MenuArrival.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/lander/LanderController.h"
#include "game/mission/EventDirector.h"
#include "game/mission/LevelManager.h"

#include <algorithm>

namespace game
{

float MenuArrival::AlphaAfter(float seconds) const
{
    return Seconds > 0.0f ? std::clamp(seconds / Seconds, 0.0f, 1.0f) : 1.0f;
}

float MenuArrival::SlideAfter(float seconds) const
{
    // Eased out: fast at first, settling into place.
    const float left = 1.0f - AlphaAfter(seconds);
    return SlideUnits * left * left;
}

void MenuArrival::OnFirstFrame()
{
    m_Canvas = engine::Ref<engine::Canvas>(GetComponent<engine::Canvas>());
}

void MenuArrival::OnFrame()
{
    engine::Canvas* canvas = m_Canvas.Get();
    const LevelManager* levels = LevelManager::Instance();
    if (!canvas || !levels)
        return;
    // The start's rise leaves the menu behind at once.
    const EventDirector* director = GetEngine().FindComponent<EventDirector>();
    const bool leaving = director && director->IsLeavingMenuForFlight();
    const bool up = (levels->IsShowingMenu || levels->ShowRestartProposal()) && !leaving;
    if (up && !m_Up)
        m_Seconds = 0.0f;
    else if (up)
        m_Seconds += levels->UnscaledDeltaTime();
    m_Up = up;
    const LanderController* lander = LanderController::Instance();
    const bool flyby = lander && lander->End().cause == AttemptEndCause::Flyby;
    const float arriving = flyby ? m_Seconds - DelayAfterFlyby : m_Seconds;
    canvas->Alpha = up ? AlphaAfter(arriving) : 0.0f;
    if (engine::RectTransform* slid = Slid.Get())
        slid->AnchoredPosition.y = up ? -SlideAfter(arriving) : -SlideUnits;
}

} // namespace game
