#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace game
{

/// The timeline of a linear creative being shown: how far it is, when it may be closed, and which
/// progress events ("firstQuartile", "midpoint", "thirdQuartile", "complete") fall due as it runs.
class AdPlayback
{
public:
    /// closableAfterSeconds is clamped into [0, duration]; a duration of 0 or less is taken as complete.
    AdPlayback(double durationSeconds, double closableAfterSeconds);

    /// Moves the timeline on and returns the progress events reached, in order; each comes once.
    std::vector<std::string_view> Advance(double seconds);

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
};

} // namespace game
