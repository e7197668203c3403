#pragma once

#include <chrono>

namespace engine
{

/// Supplies the real duration of each frame to the main loop.
class FrameClock
{
public:
    virtual ~FrameClock() = default;
    /// Real seconds since the previous call (the first call gives the nominal frame time).
    virtual double NextFrameSeconds() = 0;
};

/// The same frame time every frame: for tests and the headless runner, so runs repeat exactly.
class FixedFrameClock final : public FrameClock
{
public:
    explicit FixedFrameClock(double frameSeconds) : m_FrameSeconds(frameSeconds) {}
    double NextFrameSeconds() override { return m_FrameSeconds; }

private:
    double m_FrameSeconds;
};

/// The wall clock, for the app. Long stalls (a debugger, the app in the background) are cut to a
/// quarter second so the game does not leap.
class SteadyFrameClock final : public FrameClock
{
public:
    double NextFrameSeconds() override;

private:
    bool m_Started = false;
    std::chrono::steady_clock::time_point m_Last;
};

} // namespace engine
