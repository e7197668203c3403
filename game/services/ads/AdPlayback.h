#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace game
{

/// The timeline of a linear creative being shown: how far it is, when it may be closed, and which
/// progress events ("firstQuartile", "midpoint", "thirdQuartile", "complete", and "progress" at each
/// of the creative's own progress offsets) fall due as it runs.
class AdPlayback
{
public:
    /// closableAfterSeconds is clamped into [0, duration]; a duration of 0 or less is taken as complete.
    /// progressSeconds are the times of the creative's "progress" events.
    AdPlayback(double durationSeconds, double closableAfterSeconds, std::vector<double> progressSeconds = {});

    /// Moves the timeline on and returns the progress events reached, in order; each comes once, except
    /// "progress", which comes once for every step that passes one or more progress times.
    std::vector<std::string_view> Advance(double seconds);

    double ElapsedSeconds() const { return m_Elapsed; }
    double RemainingSeconds() const { return m_Duration - m_Elapsed; }
    double SecondsUntilClosable() const
    {
        return m_ClosableAfter > m_Elapsed ? m_ClosableAfter - m_Elapsed : 0.0;
    }
    bool IsComplete() const { return m_NextMilestone == kMilestoneCount; }
    bool CanClose() const { return m_Elapsed + kTimeSlack >= m_ClosableAfter; }

private:
    static constexpr std::size_t kMilestoneCount = 4;
    // Real frame times add up in binary fractions; a 4 s creative at 60 frames a second ends on frame 240.
    static constexpr double kTimeSlack = 1e-9;

    double m_Duration;
    double m_ClosableAfter;
    double m_Elapsed = 0.0;
    std::size_t m_NextMilestone = 0;
    std::vector<double> m_ProgressSeconds;
    std::size_t m_NextProgress = 0;
};

} // namespace game
