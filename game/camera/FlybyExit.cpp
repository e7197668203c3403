#include "game/camera/FlybyExit.h"

#include "engine/runtime/Engine.h"
#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"

namespace game
{

void FlybyExit::OnFrame()
{
    const LanderController* lander = LanderController::Instance();
    const LevelManager* levels = LevelManager::Instance();
    if (!lander || !levels || lander->End().cause != AttemptEndCause::Flyby || m_Elapsed >= Seconds)
        return;
    const float dt = levels->UnscaledDeltaTime();
    m_Elapsed += dt;
    engine::Transform& transform = Owner().GetTransform();
    transform.SetLocalPosition(transform.LocalPosition() + Velocity * dt);
}

} // namespace game
