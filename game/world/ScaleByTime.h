#pragma once

#include "engine/core/Component.h"

namespace game
{

/// Pulses the object's uniform local scale, in game time.
class ScaleByTime : public engine::ComponentOf<ScaleByTime>
{
public:
    float MinScale = 0.9f;
    float MaxScale = 1.1f;
    /// Radians per second.
    float Frequency = 1.0f;

protected:
    void OnFrame() override;
};

} // namespace game
