#pragma once

#include "engine/core/Component.h"

namespace game
{

/// The lander's picture: a gentle two-sine wobble about the view axis, three times as fast while the
/// Space key is held, fading out over the last RotationReducerHeight above LandingHeight and frozen
/// once landed.
class LanderImageRotator : public engine::ComponentOf<LanderImageRotator>
{
public:
    /// The picture's height at which the wobble has died out.
    float LandingHeight = -9.14f;
    /// Width of the zone above LandingHeight where the wobble fades.
    float RotationReducerHeight = 2.0f;

    /// The wobble's share at the picture's height: 1 above the zone, falling evenly to 0 at LandingHeight.
    float ReductionAt(float height) const;

protected:
    void OnFrame() override;

private:
    float m_Progress = 0.0f;
};

} // namespace game
