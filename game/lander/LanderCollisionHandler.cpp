#include "game/lander/LanderCollisionHandler.h"

#include "engine/physics/Contact.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/runtime/Engine.h"
#include "game/lander/CloseColliderStub.h"
#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"

#include <sstream>

namespace game
{
namespace
{
std::string DecimalText(float value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}
} // namespace

void LanderCollisionHandler::OnFirstFrame()
{
    m_Collider = GetComponentInChildren<engine::MeshCollider>();
    m_CollisionSpeed = LevelManager::Instance()->CurrentLevel().CollisionSpeed;
}

void LanderCollisionHandler::OnContact(const engine::Contact& contact)
{
    LanderController* lander = LanderController::Instance();
    const engine::Collider* other = contact.otherCollider.Get();
    if (!lander || !other)
        return;
    // The closing speed: positive while the lander moves down onto what it touched.
    const float closingSpeed = contact.relativeVelocity.y;
    if (other->Owner().Name() == "LandingPad")
    {
        const bool slowEnough = closingSpeed < m_CollisionSpeed;
        lander->NoteEnd(slowEnough ? AttemptEndCause::Touchdown : AttemptEndCause::PadTooFast, closingSpeed);
        if (slowEnough)
            lander->ReportLandingSuccess();
        else
            lander->ReportDeadlyCollision();
        return;
    }
    engine::Log::Info("Collision " + DecimalText(closingSpeed));
}

void LanderCollisionHandler::OnTriggerEnter(const engine::TriggerEntry& entry)
{
    engine::Collider* entered = entry.otherCollider.Get();
    engine::Rigidbody* body = entered ? entered->AttachedRigidbody() : nullptr;
    if (!body)
        return;
    const std::string& name = body->Owner().Name();
    if (name.starts_with("Rock") || name.starts_with("PlanetObstacle"))
        HitObstacle(body->Owner(), *entered);
    else if (name == "BonusPointSprite")
        CollectBonus(*entered);
}

void LanderCollisionHandler::HitObstacle(engine::GameObject& obstacle, engine::Collider& entered)
{
    CloseColliderStub* stub = obstacle.GetComponent<CloseColliderStub>();
    LanderController* lander = LanderController::Instance();
    if (!stub || !lander)
        return;
    bool wasDestroyed = false;
    bool wasSoClose = false;
    stub->CheckCollisionOutcome(wasDestroyed, wasSoClose);
    if (wasDestroyed)
    {
        if (LevelManager::Instance()->IsFreefallActivated())
        {
            entered.SetEnabled(false);
            lander->ReportRockDestruction(entered.Owner());
        }
        else
        {
            lander->ReportDeadlyCollision();
        }
    }
    if (wasSoClose)
        lander->ReportSoCloseAction(entered.Owner().GetTransform().Position());
}

void LanderCollisionHandler::CollectBonus(engine::Collider& entered)
{
    LanderController* lander = LanderController::Instance();
    if (!lander)
        return;
    lander->ReportBonusPointsGained(entered.Owner().GetTransform().Position());
    engine::GameObject* parent = entered.Owner().Parent();
    engine::GameObject* pickup = parent ? parent->Parent() : nullptr;
    if (pickup)
        GetEngine().Remove(*pickup);
}

} // namespace game
