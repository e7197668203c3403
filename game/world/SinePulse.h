#pragma once

#include <cmath>

namespace game
{

/// The value of an ambient pulse at game time t: it swings by half the bounds' span around the lower
/// bound, so that a pulse tuned near 1 never overshoots it.
inline float SinePulse(float minValue, float maxValue, double argument)
{
    return minValue + static_cast<float>(std::sin(argument)) * (maxValue - minValue) * 0.5f;
}

} // namespace game
