#pragma once

#include <optional>

namespace engine
{
class Engine;
}

namespace game
{

/// The time of a run: real seconds since the frame that first brought the main scene in, as if the game
/// had opened on it. The loading scenes before it are not part of the run's story. Until then the clock
/// reads the time since the start of the current frame, so what the main scene's objects report while
/// they are created carries the same time as what follows.
class RunClock
{
public:
    /// The engine must outlive the clock.
    explicit RunClock(const engine::Engine& engine) : m_Engine(engine) {}

    /// Call just before each frame runs.
    void BeginFrame();
    /// The main scene came in during the current frame; only its first arrival starts the clock.
    void MainSceneArrived();
    /// Whether the main scene has arrived.
    bool Started() const { return m_Start.has_value(); }
    /// Seconds of the run.
    double Now() const;
    /// Real seconds since the engine started, whether or not the run has.
    double SinceLaunch() const;

private:
    const engine::Engine& m_Engine;
    std::optional<double> m_Start;
    double m_FrameStart = 0.0;
};

} // namespace game
