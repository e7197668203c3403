#include "game/hud/EngineBudgetGauge.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/hud/FloatingText.h"
#include "game/lander/LanderController.h"

#include <algorithm>
#include <cmath>

namespace game
{
namespace
{
engine::Color Blend(engine::Color from, engine::Color to, float t)
{
    // Weighted, rather than stepped from one end, so that both ends come out exactly.
    const float s = 1.0f - t;
    return {from.r * s + to.r * t, from.g * s + to.g * t, from.b * s + to.b * t, from.a * s + to.a * t};
}
} // namespace

float EngineBudgetGauge::BudgetLeft(float secondsLeft, float maximumSeconds)
{
    if (!(maximumSeconds > 0.0f))
        return 0.0f;
    return std::clamp(secondsLeft / maximumSeconds, 0.0f, 1.0f);
}

engine::Color EngineBudgetGauge::BarColor(float budgetLeft, bool locked, float lockedSeconds) const
{
    if (!locked)
        return Blend(EmptyColor, FullColor, budgetLeft);
    // The flash starts bright, so the lock shows in the very frame it happens.
    const bool bright = std::fmod(lockedSeconds * LockedFlashRate, 1.0f) < 0.5f;
    engine::Color color = LockedColor;
    color.a = bright ? 1.0f : 0.35f;
    return color;
}

void EngineBudgetGauge::OnFrame()
{
    const LanderController* lander = LanderController::Instance();
    engine::RectTransform* fill = Fill.Get();
    if (!lander || !fill)
        return;
    const float left = BudgetLeft(lander->SecondsToLoseThrust(), lander->MaximumThrustTime);
    const bool locked = lander->LostThrust();
    m_LockedSeconds = locked ? m_LockedSeconds + FloatingText::RealFrameSeconds(GetEngine()) : 0.0f;
    fill->AnchorMax.x = left;
    if (engine::UiImage* image = FillImage.Get())
        image->SetColor(BarColor(left, locked, m_LockedSeconds));
}

} // namespace game
