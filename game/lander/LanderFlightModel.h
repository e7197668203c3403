#pragma once

namespace game
{

/// The flight model's fixed numbers, named once: the lander flies by them, and the level loader refuses a
/// level that could not be flown with them.
struct LanderFlightModel
{
    /// Downward acceleration per unit of a level's GravityToUse.
    static constexpr float GravityPerUnit = 400.0f;
    /// Mass of the lander's body: thrust is a force and gravity an acceleration, so the mass decides
    /// whether the engine can slow a fall.
    static constexpr float LanderMass = 1.0f;
    /// Forces that carry the lander sideways and keep it from sinking after a flyby.
    static constexpr float FlybySidewaysForce = 100000.0f;
    static constexpr float FlybyLiftForce = 20000.0f;
    /// Share of the thrust that cushions the fall all through the landing phase, engine on or off.
    static constexpr float LandingPhaseCushion = 0.075f;
    /// Linear drag of the lander's body in the landing phase.
    static constexpr float LandingPhaseDrag = 2.0f;
    /// Outside the landing phase the lander never falls slower than this many times its MinimumVelocity.
    static constexpr float SlowestFallPerMinimumVelocity = 1.5f;
};

} // namespace game
