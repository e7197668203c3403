#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
class ParticleSystem;
}

namespace game
{

/// Bursts the particle system on its own object when the lander crashes; silent until then.
class LanderExplosion : public engine::ComponentOf<LanderExplosion>
{
protected:
    void OnFirstFrame() override;

private:
    void Explode();

    engine::Ref<engine::ParticleSystem> m_Particles;
};

} // namespace game
