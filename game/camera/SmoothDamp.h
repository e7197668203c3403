#pragma once

namespace game
{

/// One step of a critically damped spring from `current` toward `target` with the given smoothing time;
/// `velocity` carries the spring's speed between steps.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

} // namespace game
