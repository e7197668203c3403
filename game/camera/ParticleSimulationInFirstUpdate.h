#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
class ParticleSystem;
}

namespace game
{

/// Fills the ambient particle field on its own object at the scene's start, so that it is already full
/// behind the menu, and thickens it while the lander falls fast.
class ParticleSimulationInFirstUpdate : public engine::ComponentOf<ParticleSimulationInFirstUpdate>
{
public:
    /// Runs the pre-fill once per component: 45 s of a sparse field of long-lived particles at once.
    void SimulateIfNeeded();

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnFixedStep() override;

private:
    bool m_AlreadySimulated = false;
    engine::Ref<engine::ParticleSystem> m_Particles;
};

} // namespace game
