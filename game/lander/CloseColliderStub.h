#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
class MeshCollider;
class SphereCollider;
} // namespace engine

namespace game
{

/// Makes an obstacle react in two stages: entering its coarse sphere only arms the exact mesh; touching
/// the mesh afterwards is the hit. An armed obstacle that the lander gets past untouched is a near miss.
class CloseColliderStub : public engine::ComponentOf<CloseColliderStub>
{
public:
    /// Prepares an obstacle template: sizes the coarse sphere (added if missing) to enclose the exact mesh.
    void TryAddingSphereColliderBasedOnRealMesh();
    /// Called when the lander enters one of this obstacle's triggers.
    void CheckCollisionOutcome(bool& wasDestroyed, bool& wasSoClose);

    bool WasPromotedToPolygonCollider() const { return m_WasPromotedToPolygonCollider; }

protected:
    void OnCreate() override;
    void OnFixedStep() override;

private:
    void FindColliders();

    bool m_WasPromotedToPolygonCollider = false;
    engine::Ref<engine::MeshCollider> m_RealCollider;
    engine::Ref<engine::SphereCollider> m_CoarseCollider;
    bool m_AlreadyReportedSoClose = false;
};

} // namespace game
