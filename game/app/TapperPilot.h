#pragma once

#include "engine/math/Random.h"

#include <cstdint>

namespace game
{

/// The hands of a player who follows a hint without reading the flight: the engine on for 0.8 s in every
/// 3 s, whatever the lander does. Each attempt starts at its own point of that rhythm, drawn from the seed.
class TapperPilot
{
public:
    /// Seconds of engine in each period, and the period.
    static constexpr double TapSeconds = 0.8;
    static constexpr double PeriodSeconds = 3.0;

    explicit TapperPilot(std::uint64_t seed);

    /// Draws the phase of a new attempt starting at the run's real time `realNow`.
    void BeginAttempt(double realNow);
    /// Whether the engine fires at the run's real time `realNow`.
    bool EngineHeld(double realNow) const;

private:
    engine::Random m_Random;
    double m_StartedAt = 0.0;
    double m_Phase = 0.0;
};

} // namespace game
