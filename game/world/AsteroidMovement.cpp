#include "game/world/AsteroidMovement.h"

#include "engine/runtime/Engine.h"

namespace game
{

void AsteroidMovement::OnFrame()
{
    const float dt = GetEngine().GetTime().DeltaTime();
    engine::Transform& transform = Owner().GetTransform();
    const engine::Vec3 step = transform.Rotation().Rotate({MovementX * dt, MovementY * dt, 0.0f});
    transform.SetPosition(transform.Position() + step);
}

} // namespace game
