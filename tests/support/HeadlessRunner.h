#pragma once

#include "engine/runtime/Engine.h"
#include "engine/time/FrameClock.h"

#include <functional>

namespace engine
{

/// Drives an engine frame by frame with a fixed real frame time and no window: for tests and for
/// command-line runs of the game.
class HeadlessRunner
{
public:
    explicit HeadlessRunner(Engine& engine, double frameSeconds = 1.0 / 60.0)
        : m_Engine(engine), m_Clock(frameSeconds), m_FrameSeconds(frameSeconds)
    {
    }

    double FrameSeconds() const { return m_FrameSeconds; }
    /// Runs one frame.
    void Step() { m_Engine.RunFrame(m_Clock.NextFrameSeconds()); }
    void RunFrames(int frames);
    /// Runs frames until the given real seconds have passed on the engine's clock.
    void RunFor(double realSeconds);
    /// Runs frames until the condition holds (checked after each frame) or the time is up, or the engine
    /// is asked to quit. True when the condition was met.
    bool RunUntil(const std::function<bool()>& condition, double maxRealSeconds);

private:
    Engine& m_Engine;
    FixedFrameClock m_Clock;
    double m_FrameSeconds;
};

} // namespace engine
