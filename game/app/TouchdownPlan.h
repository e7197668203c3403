#pragma once

#include <optional>
#include <vector>

namespace engine
{
class Engine;
}

namespace game
{

/// A rock on the pad as a pilot must clear it: its sideways extent and its top above the pad.
struct PadRock
{
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
};

/// Where the lander is and how it moves: height above the pad's top (0 resting on it), downward speed,
/// sideways position.
struct FlightState
{
    float height = 0.0f;
    float fallSpeed = 0.0f;
    float x = 0.0f;
    float sideSpeed = 0.0f;
    /// The engine's budget is spent: holding the key does nothing until the budget comes back.
    bool thrustLocked = false;
};

/// The lander's flight near the ground, step by step as its flight model and the physics world make it.
/// The engine key lasts whole frames, and a frame holds several physics steps when frames are long: a
/// pilot that plans with whole frames lands at any frame time.
class FlightForecast
{
public:
    /// The running attempt's lander; nothing while there is no lander with a body.
    static std::optional<FlightForecast> Read(const engine::Engine& engine);

    const FlightState& Now() const { return m_Now; }
    bool InLandingPhase() const { return m_InLandingPhase; }
    /// Game seconds of the coming frames.
    double FrameGameSeconds() const { return m_FrameGameSeconds; }
    /// Runs one frame (the one after `frame` frames from now) with the engine held or not; true when the
    /// lander touched the pad in it, with the touching speed in `touchSpeed`. `blocked` turns true when
    /// the lander's feet pass through one of the rocks.
    bool RunFrame(FlightState& state, int frame, bool held, const std::vector<PadRock>& rocks, bool& blocked,
                  float& touchSpeed) const;

private:
    void Step(FlightState& state, bool held) const;
    int StepsInFrame(int frame) const;

    FlightState m_Now;
    bool m_InLandingPhase = false;
    float m_Step = 0.02f;
    double m_FrameGameSeconds = 0.0;
    double m_Carried = 0.0;
    float m_GravityPerStep = 0.0f;
    float m_ThrustPerStep = 0.0f;
    float m_CushionPerStep = 0.0f;
    float m_Drag = 0.0f;
    float m_SlowestFall = 0.0f;
    float m_FastestFall = 0.0f;
    float m_LandingPhaseSideSpeed = 0.0f;
    float m_ThrustLockedAbove = 0.0f;
};

/// The rocks that line the pad now.
std::vector<PadRock> ReadPadRocks(engine::Engine& engine);

/// Whether to hold the engine this frame so that the lander touches the pad no faster than
/// `touchdownSpeed` where it can (and under `collisionSpeed` where it cannot) and, in the landing phase,
/// between the rocks; nothing while the ground is still far. Outside the landing phase it only ever asks
/// for more braking than a pilot's smooth descent (true, or nothing to leave that be).
std::optional<bool> PlanTouchdown(const FlightForecast& forecast, float touchdownSpeed, float collisionSpeed,
                                  const std::vector<PadRock>& rocks);

} // namespace game
