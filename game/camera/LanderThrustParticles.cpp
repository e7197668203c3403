#include "game/camera/LanderThrustParticles.h"

#include "engine/render/ParticleSystem.h"
#include "game/lander/LanderController.h"

namespace game
{

void LanderThrustParticles::OnFirstFrame()
{
    m_Particles = GetComponent<engine::ParticleSystem>();
}

void LanderThrustParticles::OnFrame()
{
    const LanderController* lander = LanderController::Instance();
    engine::ParticleSystem* particles = m_Particles.Get();
    if (!lander || !particles)
        return;
    particles->EmissionEnabled = lander->IsThrusting;
    // Only new particles take it: what is already in the plume keeps its colour.
    particles->StartColor = lander->IsLosingThrust() ? ThrustFailing : ThrustNormal;
}

} // namespace game
