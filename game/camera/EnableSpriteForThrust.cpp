#include "game/camera/EnableSpriteForThrust.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/lander/LanderController.h"

namespace game
{

void EnableSpriteForThrust::OnFirstFrame()
{
    m_SpriteRenderer = GetComponent<engine::SpriteRenderer>();
    m_TimeToSwitchState = LosingThrustFrequency;
}

void EnableSpriteForThrust::OnFrame()
{
    const LanderController* lander = LanderController::Instance();
    engine::SpriteRenderer* sprite = m_SpriteRenderer.Get();
    if (!lander || !sprite)
        return;
    sprite->SetEnabled(ShouldShow(lander->IsThrusting, lander->IsLosingThrust()));
}

// The countdown and the phase are left as they stand between losing-thrust spells, so a new spell picks
// up the blink where the last one stopped.
bool EnableSpriteForThrust::ShouldShow(bool thrusting, bool losingThrust)
{
    if (!thrusting)
        return false;
    if (!losingThrust)
        return true;
    m_TimeToSwitchState -= GetEngine().GetTime().DeltaTime();
    if (m_TimeToSwitchState < 0.0f)
    {
        m_TimeToSwitchState = LosingThrustFrequency;
        m_CurrentSwitchState = !m_CurrentSwitchState;
    }
    return m_CurrentSwitchState;
}

} // namespace game
