#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
class SpriteRenderer;
}

namespace game
{

/// Shows the flame picture on its own object while the lander fires, blinking while the engine budget
/// runs low.
class EnableSpriteForThrust : public engine::ComponentOf<EnableSpriteForThrust>
{
public:
    /// Seconds between two blink toggles: half the blink's period.
    float LosingThrustFrequency = 1.0f;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    bool ShouldShow(bool thrusting, bool losingThrust);

    engine::Ref<engine::SpriteRenderer> m_SpriteRenderer;
    float m_TimeToSwitchState = 0.2f;
    bool m_CurrentSwitchState = true;
};

} // namespace game
