#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine
{
class ParticleSystem;
}

namespace game
{

/// The lander's exhaust: the particle system on its own object emits exactly while the lander fires, in
/// the failing colour once the engine budget runs low.
class LanderThrustParticles : public engine::ComponentOf<LanderThrustParticles>
{
public:
    engine::Color ThrustNormal{1.0f, 0.96f, 0.88f, 1.0f};
    engine::Color ThrustFailing{1.0f, 0.3f, 0.3f, 1.0f};

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::ParticleSystem> m_Particles;
};

} // namespace game
