#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
class Collider;
class MeshCollider;
} // namespace engine

namespace game
{

/// Decides what the lander's touches mean: the pad lands or crashes by speed, obstacles go through their
/// two stages, bonus pickups are collected. Scene objects are recognised by name.
class LanderCollisionHandler : public engine::ComponentOf<LanderCollisionHandler>
{
public:
    float CollisionSpeed() const { return m_CollisionSpeed; }

protected:
    void OnFirstFrame() override;
    void OnContact(const engine::Contact& contact) override;
    void OnTriggerEnter(const engine::TriggerEntry& entry) override;

private:
    void HitObstacle(engine::GameObject& obstacle, engine::Collider& entered);
    void CollectBonus(engine::Collider& entered);

    float m_CollisionSpeed = 3.0f;
    engine::Ref<engine::MeshCollider> m_Collider;
};

} // namespace game
