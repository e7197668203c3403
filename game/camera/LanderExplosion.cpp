#include "game/camera/LanderExplosion.h"

#include "engine/render/ParticleSystem.h"
#include "game/lander/LanderController.h"

namespace game
{

void LanderExplosion::OnFirstFrame()
{
    m_Particles = GetComponent<engine::ParticleSystem>();
    if (LanderController* lander = LanderController::Instance())
        lander->OnDeadlyCollision.Subscribe(
            [self = engine::Ref<LanderExplosion>(this)]
            {
                if (LanderExplosion* explosion = self.Get())
                    explosion->Explode();
            });
    if (engine::ParticleSystem* particles = m_Particles.Get())
    {
        particles->EmissionEnabled = false;
        particles->Clear();
    }
}

void LanderExplosion::Explode()
{
    engine::ParticleSystem* particles = m_Particles.Get();
    if (!particles)
        return;
    particles->Clear();
    particles->EmissionEnabled = true;
    // Play alone would carry on a cycle already under way; every raise is a burst from its start.
    particles->Stop();
    particles->Play();
}

} // namespace game
