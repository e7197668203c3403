#pragma once

#include "engine/core/Component.h"

namespace game
{

/// The marker on the altitude scale: its anchored height within the scale follows the lander's height,
/// from the ground to the level's full start height (so a continued attempt, which starts lower, begins
/// below the top).
class LanderScaleScroller : public engine::ComponentOf<LanderScaleScroller>
{
public:
    /// Anchored y of the marker for a lander on the ground.
    float OutputLocalMin = 0.0f;
    /// Anchored y of the marker for a lander at the full start height.
    float OutputLocalMax = 1.0f;

    float InputWorldMax() const { return m_InputWorldMax; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    float m_InputWorldMin = 0.0f;
    float m_InputWorldMax = 1.0f;
};

} // namespace game
