#pragma once

#include "engine/core/Component.h"

namespace game
{

/// Makes the flame on its own object flicker: its length wavers around the object's scale at creation, on
/// game time, so the flame stands still with the game.
class FlameFlicker : public engine::ComponentOf<FlameFlicker>
{
public:
    /// Largest change of length, as a share of the flame's own.
    float Strength = 0.15f;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    float m_BaseLength = 1.0f;
    float m_Time = 0.0f;
};

} // namespace game
