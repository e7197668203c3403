#include "game/lander/CloseColliderStub.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "game/lander/LanderController.h"

namespace game
{
namespace
{
// The coarse sphere sits a hair outside the mesh so that it is always entered first.
constexpr float kCoarseMargin = 0.03f;
} // namespace

void CloseColliderStub::FindColliders()
{
    m_RealCollider = GetComponentInChildren<engine::MeshCollider>();
    m_CoarseCollider = GetComponent<engine::SphereCollider>();
}

void CloseColliderStub::OnCreate()
{
    FindColliders();
}

void CloseColliderStub::TryAddingSphereColliderBasedOnRealMesh()
{
    m_RealCollider = GetComponentInChildren<engine::MeshCollider>();
    engine::MeshCollider* real = m_RealCollider.Get();
    if (!real)
        return;
    real->SetEnabled(true);
    const float radius = real->Bounds().extents.Length();
    real->SetEnabled(false);

    engine::SphereCollider* coarse = GetComponent<engine::SphereCollider>();
    if (!coarse)
        coarse = &Owner().AddComponent<engine::SphereCollider>();
    m_CoarseCollider = coarse;
    coarse->SetRadius(radius + kCoarseMargin);
    coarse->SetIsTrigger(true);
    m_WasPromotedToPolygonCollider = false;
}

void CloseColliderStub::CheckCollisionOutcome(bool& wasDestroyed, bool& wasSoClose)
{
    wasSoClose = false;
    if (m_WasPromotedToPolygonCollider)
    {
        wasDestroyed = true;
        return;
    }
    if (engine::SphereCollider* coarse = m_CoarseCollider.Get())
        coarse->SetEnabled(false);
    if (engine::MeshCollider* real = m_RealCollider.Get())
        real->SetEnabled(true);
    m_WasPromotedToPolygonCollider = true;
    wasDestroyed = false;
}

void CloseColliderStub::OnFixedStep()
{
    // Near miss: the lander came close enough to arm this obstacle and is now below it, untouched.
    if (!m_WasPromotedToPolygonCollider || m_AlreadyReportedSoClose)
        return;
    LanderController* lander = LanderController::Instance();
    engine::MeshCollider* real = m_RealCollider.Get();
    if (!lander || !real || lander->IsLanded || lander->IsDestroyed)
        return;
    const engine::Bounds bounds = real->Bounds();
    if (lander->Owner().GetTransform().Position().y >= bounds.Min().y)
        return;
    m_AlreadyReportedSoClose = true;
    lander->ReportSoCloseAction(real->Owner().GetTransform().Position());
}

} // namespace game
