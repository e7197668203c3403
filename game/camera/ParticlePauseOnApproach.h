#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Particle.h"

#include <vector>

namespace engine
{
class ParticleSystem;
}

namespace game
{

/// Freezes the ambient particle field on its own object when the approach begins and fades it out on game
/// time, so that the ground is seen clear.
class ParticlePauseOnApproach : public engine::ComponentOf<ParticlePauseOnApproach>
{
public:
    /// Opacity left; falls through the approach and never rises again.
    float AlphaValue = 1.0f;
    /// Opacity lost per second of game time.
    float AlphaValueSpeed = 1.0f;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void FadeLiveParticles(engine::ParticleSystem& particles);

    engine::Ref<engine::ParticleSystem> m_ParticleSystem;
    // Kept for the scene's life; it only grows when the live count outgrows it.
    std::vector<engine::Particle> m_ParticlesToFade;
};

} // namespace game
