#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/hud/HudPalette.h"

namespace engine
{
class RectTransform;
class UiImage;
} // namespace engine

namespace game
{

/// The engine budget as a bar: full and green with the whole budget, draining towards amber while the
/// engine fires, refilling as it rests, and flashing red while the engine is locked.
class EngineBudgetGauge : public engine::ComponentOf<EngineBudgetGauge>
{
public:
    /// The bar's filled part: its right edge moves with the budget left.
    engine::Ref<engine::RectTransform> Fill;
    engine::Ref<engine::UiImage> FillImage;
    engine::Color FullColor = HudPalette::Go;
    engine::Color EmptyColor = HudPalette::Caution;
    engine::Color LockedColor = HudPalette::Warning;
    /// Flashes per second of real time while locked.
    float LockedFlashRate = 4.0f;

    /// The share of the budget left, in [0, 1].
    static float BudgetLeft(float secondsLeft, float maximumSeconds);
    /// The bar's colour for a share of budget left, and whether and how long the engine has been locked.
    engine::Color BarColor(float budgetLeft, bool locked, float lockedSeconds) const;

protected:
    void OnFrame() override;

private:
    float m_LockedSeconds = 0.0f;
};

} // namespace game
