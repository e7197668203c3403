#include "game/world/ZAxisRotator.h"

#include "engine/runtime/Engine.h"

namespace game
{
namespace
{
constexpr float kFastestSpin = 30.0f;
}

void ZAxisRotator::OnFirstFrame()
{
    RotationSpeed = GetEngine().GetRandom().Range(-kFastestSpin, kFastestSpin);
}

void ZAxisRotator::OnFrame()
{
    engine::Transform& transform = Owner().GetTransform();
    const float degrees = RotationSpeed * GetEngine().GetTime().DeltaTime();
    transform.SetLocalRotation(transform.LocalRotation() *
                               engine::Quat::AngleAxis(degrees, {0.0f, 0.0f, 1.0f}));
}

} // namespace game
