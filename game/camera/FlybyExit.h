#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game
{

/// After a flyby the probe's picture carries on out of the screen on real time, while the game itself
/// slows to a stop behind the menu: the mission flies on past the planet instead of freezing in view.
class FlybyExit final : public engine::ComponentOf<FlybyExit>
{
public:
    /// World units per real second, added to the picture's place under the lander.
    engine::Vec3 Velocity{16.0f, 7.0f, 0.0f};
    /// How long the picture keeps going; it is out of view well before.
    float Seconds = 2.0f;

protected:
    void OnFrame() override;

private:
    float m_Elapsed = 0.0f;
};

} // namespace game
