#include "game/camera/ParticlePauseOnApproach.h"

#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "game/mission/LevelManager.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace game
{

void ParticlePauseOnApproach::OnFirstFrame()
{
    m_ParticleSystem = GetComponent<engine::ParticleSystem>();
}

void ParticlePauseOnApproach::OnFrame()
{
    const LevelManager* levels = LevelManager::Instance();
    engine::ParticleSystem* particles = m_ParticleSystem.Get();
    if (!levels || !particles || !levels->ApproachingPlanet)
        return;
    particles->Pause();
    AlphaValue -= GetEngine().GetTime().DeltaTime() * AlphaValueSpeed;
    if (AlphaValue < 0.0f)
    {
        AlphaValue = 0.0f;
        particles->Stop();
    }
    FadeLiveParticles(*particles);
}

void ParticlePauseOnApproach::FadeLiveParticles(engine::ParticleSystem& particles)
{
    const auto live = static_cast<std::size_t>(particles.ParticleCount());
    if (m_ParticlesToFade.size() < live)
        m_ParticlesToFade = std::vector<engine::Particle>(live);
    const std::span<engine::Particle> buffer(m_ParticlesToFade.data(), live);
    particles.GetParticles(buffer);
    const float alpha = std::min(1.0f, AlphaValue);
    for (engine::Particle& particle : buffer)
        particle.color.a = alpha;
    particles.SetParticles(buffer);
}

} // namespace game
