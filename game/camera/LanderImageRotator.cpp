#include "game/camera/LanderImageRotator.h"

#include "engine/runtime/Engine.h"
#include "game/lander/LanderController.h"

#include <algorithm>
#include <cmath>

namespace game
{
namespace
{
// The clock wraps before float steps of a frame's time grow coarse.
constexpr float kProgressWrap = 1000.0f;
constexpr float kSwingDegrees = 6.0f;
} // namespace

float LanderImageRotator::ReductionAt(float height) const
{
    if (RotationReducerHeight <= 0.0f)
        return height >= LandingHeight ? 1.0f : 0.0f;
    return std::clamp((height - LandingHeight) / RotationReducerHeight, 0.0f, 1.0f);
}

void LanderImageRotator::OnFrame()
{
    const LanderController* lander = LanderController::Instance();
    if (lander && lander->IsLanded)
        return;
    engine::Engine& engine = GetEngine();
    const float dt = engine.GetTime().DeltaTime();
    m_Progress += dt;
    if (engine.Input().IsKeyHeld(engine::Key::Space))
        m_Progress += 2.0f * dt;
    if (m_Progress > kProgressWrap)
        m_Progress -= kProgressWrap;
    engine::Transform& transform = Owner().GetTransform();
    const float angle =
        (kSwingDegrees * std::sin(2.0f * m_Progress) + kSwingDegrees * std::sin(3.0f * m_Progress + 15.0f)) *
        ReductionAt(transform.Position().y);
    transform.SetRotation(engine::Quat::AngleAxis(angle, {0.0f, 0.0f, 1.0f}));
}

} // namespace game
