#include "game/camera/LanderFollowingCamera.h"

#include "engine/runtime/Engine.h"
#include "game/camera/SmoothDamp.h"
#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"

#include <algorithm>

namespace game
{

void LanderFollowingCamera::OnFirstFrame()
{
    // The menu keeps its own view of the pad.
    const LevelManager* levels = LevelManager::Instance();
    const LanderController* lander = LanderController::Instance();
    if (!lander || !levels || levels->InPlanetDemoMode())
        return;
    engine::Transform& camera = Owner().GetTransform();
    const engine::Vec3 position = camera.Position();
    camera.SetPosition({position.x, lander->Owner().GetTransform().Position().y + Offset, position.z});
}

void LanderFollowingCamera::OnFixedStep()
{
    const LanderController* lander = LanderController::Instance();
    if (!lander)
        return;
    engine::Transform& camera = Owner().GetTransform();
    const engine::Vec3 landerPosition = lander->Owner().GetTransform().Position();
    const engine::Vec3 position = camera.Position();

    if (!UseSmoothFollowing || !m_IsInitialized)
    {
        camera.SetPosition({position.x, landerPosition.y + Offset, position.z});
        m_IsInitialized = true;
        return;
    }

    const float dt = GetEngine().GetTime().FixedDeltaTime();
    float x = landerPosition.x;
    float target = landerPosition.y + Offset;
    if (target < PlanetApproachOffset)
    {
        LevelManager* levels = LevelManager::Instance();
        if (levels)
            levels->ApproachingPlanet = true;
        m_ApproachProgress = std::min(1.0f, m_ApproachProgress + dt * LandingOffsetSpeed);
        if (levels && levels->CurrentLevel().ManualLandingPhase)
            x += LandingOffsetX * m_ApproachProgress;
    }
    target = std::max(target, MinimumCameraHeight);
    const float y = SmoothDamp(position.y, target, m_Velocity.y, FollowingSpeed, dt);
    camera.SetPosition({x, y, position.z});
}

} // namespace game
