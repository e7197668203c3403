#include "game/camera/ScrolledBackgroundController.h"

#include "engine/runtime/Engine.h"
#include "game/camera/LanderFollowingCamera.h"
#include "game/lander/LanderController.h"

namespace game
{

void ScrolledBackgroundController::OnFirstFrame()
{
    m_MeshRenderer = GetComponent<engine::MeshRenderer>();
    // The game camera is the one that follows the lander.
    if (const LanderFollowingCamera* follower = GetEngine().FindComponent<LanderFollowingCamera>())
        m_MainCamera = follower->GetComponent<engine::Camera>();
}

void ScrolledBackgroundController::OnFixedStep()
{
    engine::Transform& transform = Owner().GetTransform();
    if (ExtraSpeedFromLander != 0.0f)
        if (LanderController* lander = LanderController::Instance())
            transform.SetLocalPosition(transform.LocalPosition() +
                                       engine::Vec3{lander->HorizontalVelocity() * ExtraSpeedFromLander *
                                                        GetEngine().GetTime().FixedDeltaTime(),
                                                    0.0f, 0.0f});

    const engine::MeshRenderer* renderer = m_MeshRenderer.Get();
    const engine::Camera* camera = m_MainCamera.Get();
    if (!renderer || !camera)
        return;
    const float cameraX = camera->Owner().GetTransform().Position().x;
    const engine::Bounds bounds = renderer->WorldBounds();
    if (cameraX >= bounds.center.x + 0.5f * bounds.extents.x)
        transform.SetLocalPosition(transform.LocalPosition() + engine::Vec3{bounds.extents.x, 0.0f, 0.0f});
}

} // namespace game
