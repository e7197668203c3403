#pragma once

#include <cstdint>

namespace engine
{

/// The frame's clocks. Game time is real time multiplied by the time scale; at scale 0 it stands still.
class Time
{
public:
    float TimeScale() const { return m_TimeScale; }
    /// Negative scales are taken as 0.
    void SetTimeScale(float scale) { m_TimeScale = scale > 0.0f ? scale : 0.0f; }

    /// Scaled duration of this frame (at most the game time its fixed steps may cover); inside a fixed
    /// step, the fixed step length.
    float DeltaTime() const { return m_InFixedStep ? m_FixedDeltaTime : m_DeltaTime; }
    /// Real duration of this frame, whatever the time scale.
    float UnscaledDeltaTime() const { return m_UnscaledDeltaTime; }
    /// Game seconds since start.
    double GameTime() const { return m_GameTime; }
    /// Real seconds since start.
    double RealTime() const { return m_RealTime; }
    /// Frames begun since start; the first frame is 1.
    std::uint64_t FrameCount() const { return m_FrameCount; }

    /// Whether game time, or real time, has come to a moment on its clock.
    bool GameTimeReached(double gameTime) const { return m_GameTime + kSlack >= gameTime; }
    bool RealTimeReached(double realTime) const { return m_RealTime + kSlack >= realTime; }

    /// Game seconds between two fixed steps (0.02 by default).
    float FixedDeltaTime() const { return m_FixedDeltaTime; }
    void SetFixedDeltaTime(float seconds) { m_FixedDeltaTime = seconds > 0.0f ? seconds : m_FixedDeltaTime; }
    bool InFixedStep() const { return m_InFixedStep; }
    /// Game seconds of the last frames not yet covered by a fixed step: they count toward the next frame's.
    double FixedTimeCarried() const { return m_FixedAccumulator; }

private:
    friend class Engine;

    // Frame times add up in binary fractions; a wait of 0.25 s at 60 frames a second must end on frame 15.
    static constexpr double kSlack = 1e-9;

    /// Starts a frame of the given real duration whose game time may advance by at most maxGameSeconds.
    void BeginFrame(double realSeconds, double maxGameSeconds);

    float m_TimeScale = 1.0f;
    float m_DeltaTime = 0.0f;
    float m_UnscaledDeltaTime = 0.0f;
    float m_FixedDeltaTime = 0.02f;
    double m_GameTime = 0.0;
    double m_RealTime = 0.0;
    double m_FixedAccumulator = 0.0;
    std::uint64_t m_FrameCount = 0;
    bool m_InFixedStep = false;
};

} // namespace engine
