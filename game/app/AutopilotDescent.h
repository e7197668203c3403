#pragma once

#include <optional>

namespace engine
{
class Engine;
}

namespace game
{

/// What a pilot reads off the lander in flight: the figures every descent plan starts from.
struct DescentReading
{
    /// Above the pad's top, never below 0.
    float height = 0.0f;
    /// Downward speed; negative while the lander rises.
    float fallSpeed = 0.0f;
    /// The braking a plan may count on, in units/s²: half of what the engine gives over gravity, so the
    /// plan keeps some in hand.
    float braking = 0.0f;
    /// The level's landing limit.
    float collisionSpeed = 0.0f;
    /// In the landing phase the engine is many times stronger: a touch on it lifts the lander.
    bool inLandingPhase = false;
};

/// The reading of the running attempt's lander, or nothing while there is no lander with a body.
std::optional<DescentReading> ReadDescent(const engine::Engine& engine);

/// The fastest fall at `height` from which the planned braking still brings the lander down to
/// `touchdownSpeed` by the flare height just above the pad.
float SafeFallSpeed(const DescentReading& reading, float height, float touchdownSpeed);

} // namespace game
