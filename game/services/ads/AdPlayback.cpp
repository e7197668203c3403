#include "game/services/ads/AdPlayback.h"

#include <algorithm>
#include <array>

namespace game
{
namespace
{
struct Milestone
{
    double fraction;
    std::string_view event;
};

constexpr std::array<Milestone, 4> kMilestones{{
    {0.25, "firstQuartile"},
    {0.5, "midpoint"},
    {0.75, "thirdQuartile"},
    {1.0, "complete"},
}};
} // namespace

AdPlayback::AdPlayback(double durationSeconds, double closableAfterSeconds,
                       std::vector<double> progressSeconds)
    : m_Duration(std::max(durationSeconds, 0.0)),
      m_ClosableAfter(std::clamp(closableAfterSeconds, 0.0, m_Duration)),
      m_ProgressSeconds(std::move(progressSeconds))
{
    std::sort(m_ProgressSeconds.begin(), m_ProgressSeconds.end());
}

std::vector<std::string_view> AdPlayback::Advance(double seconds)
{
    m_Elapsed = std::min(m_Elapsed + std::max(seconds, 0.0), m_Duration);
    if (m_Duration - m_Elapsed < kTimeSlack)
        m_Elapsed = m_Duration;
    std::vector<std::string_view> reached;
    bool progressed = false;
    while (m_NextProgress < m_ProgressSeconds.size() &&
           m_Elapsed + kTimeSlack >= m_ProgressSeconds[m_NextProgress])
    {
        ++m_NextProgress;
        progressed = true;
    }
    if (progressed)
        reached.push_back("progress");
    while (m_NextMilestone < kMilestoneCount &&
           m_Elapsed + kTimeSlack >= kMilestones[m_NextMilestone].fraction * m_Duration)
        reached.push_back(kMilestones[m_NextMilestone++].event);
    return reached;
}

} // namespace game
