#include "game/world/GroundController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "game/lander/LanderController.h"

namespace game
{

bool GroundController::Covers(engine::Vec3 position) const
{
    return position.x >= LeftEnd && position.x <= RightEnd && position.y >= LowestHeight;
}

void GroundController::OnFixedStep()
{
    // The report does nothing once the attempt is over, so a flyby may leave at its own pace.
    LanderController* lander = LanderController::Instance();
    if (lander && !Covers(lander->Owner().GetTransform().Position()))
    {
        lander->NoteEnd(AttemptEndCause::LeftLevel);
        lander->ReportDeadlyCollision();
    }
}

void GroundController::OnContact(const engine::Contact& contact)
{
    LanderController* lander = LanderController::Instance();
    const engine::Collider* other = contact.otherCollider.Get();
    const engine::Rigidbody* body = other ? other->AttachedRigidbody() : nullptr;
    if (lander && body && &body->Owner() == &lander->Owner())
    {
        lander->NoteEnd(AttemptEndCause::Ground);
        lander->ReportDeadlyCollision();
    }
}

} // namespace game
