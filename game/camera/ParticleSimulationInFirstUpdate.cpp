#include "game/camera/ParticleSimulationInFirstUpdate.h"

#include "engine/render/ParticleSystem.h"
#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"

namespace game
{
namespace
{
// The pre-fill: a tenth of the rate over 45 s of particles that live as long, so the field starts sparse
// and spread out; afterwards the field lives on 14-second particles.
constexpr float kPrefillSeconds = 45.0f;
constexpr float kPrefillRateShare = 0.1f;
constexpr float kLifetimeAfterPrefill = 14.0f;
// A lander falling faster than this streams through a thicker field.
constexpr float kFastFallSpeed = 5.0f;
constexpr float kFastFallRate = 20.0f;
constexpr float kSlowFallRate = 5.0f;
} // namespace

void ParticleSimulationInFirstUpdate::OnFirstFrame()
{
    m_Particles = GetComponent<engine::ParticleSystem>();
}

void ParticleSimulationInFirstUpdate::SimulateIfNeeded()
{
    engine::ParticleSystem* particles = m_Particles.Get();
    if (m_AlreadySimulated || !particles)
        return;
    const float rate = particles->RateOverTime;
    particles->RateOverTime = rate * kPrefillRateShare;
    particles->StartLifetime = kPrefillSeconds;
    particles->Simulate(kPrefillSeconds, true);
    particles->Play();
    particles->RateOverTime = rate;
    particles->StartLifetime = kLifetimeAfterPrefill;
    m_AlreadySimulated = true;
}

// The menu holds the time scale at 0, so no physics step would fill the field behind it.
void ParticleSimulationInFirstUpdate::OnFrame()
{
    const LevelManager* levels = LevelManager::Instance();
    if (levels && levels->IsShowingMenu)
        SimulateIfNeeded();
}

void ParticleSimulationInFirstUpdate::OnFixedStep()
{
    SimulateIfNeeded();
    const LanderController* lander = LanderController::Instance();
    engine::ParticleSystem* particles = m_Particles.Get();
    if (!lander || !particles)
        return;
    particles->RateOverTime = lander->CurrentVelocity > kFastFallSpeed ? kFastFallRate : kSlowFallRate;
}

} // namespace game
