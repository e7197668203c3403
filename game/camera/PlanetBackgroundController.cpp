#include "game/camera/PlanetBackgroundController.h"

#include "game/lander/LanderController.h"

namespace game
{

void PlanetBackgroundController::OnFrame()
{
    const engine::GameObject* trigger = PlanetBackgroundTriggerObject.Get();
    const LanderController* lander = LanderController::Instance();
    const auto& panels = Owner().Children();
    if (!trigger || !lander || panels.size() < 2)
        return;
    if (trigger->GetTransform().Position().x > lander->Owner().GetTransform().Position().x)
        return;
    const float span =
        panels.back()->GetTransform().Position().x - panels.front()->GetTransform().Position().x;
    for (const auto& panel : panels)
    {
        engine::Transform& transform = panel->GetTransform();
        transform.SetPosition(transform.Position() + engine::Vec3{span, 0.0f, 0.0f});
    }
}

} // namespace game
