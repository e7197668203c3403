#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <memory>

namespace game
{

/// The picture of a disturbed video link: interference bands, scan lines, noise, colour bleed and a
/// rolling jitter. It is drawn by the camera's one full-screen pass, whose material it turns up while
/// enabled and down while disabled, so that lens and interference never cost two passes.
class TransmissionErrorEffect : public engine::ComponentOf<TransmissionErrorEffect>
{
public:
    /// The full-screen pass's material.
    std::shared_ptr<engine::Material> Mat;
    /// How disturbed the picture looks while enabled, 0 to 1.
    float Strength = 1.0f;

    static constexpr const char* InterferenceName = "_Interference";
    /// The shader keyword that builds the disturbance into the pass.
    static constexpr const char* KeywordName = "TRANSMISSION_ERROR";

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(float interference);
};

} // namespace game
