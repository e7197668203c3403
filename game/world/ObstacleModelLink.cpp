#include "game/world/ObstacleModelLink.h"

#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"

namespace game
{

void ObstacleModelLink::OnRemove()
{
    engine::Rigidbody* body = GetComponentInParent<engine::Rigidbody>();
    if (body && !body->Owner().IsPendingRemoval())
        GetEngine().Remove(body->Owner());
}

} // namespace game
