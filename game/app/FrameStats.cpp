#include "game/app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game
{
namespace
{
double NearestRank(const std::vector<double>& sorted, double share)
{
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}
} // namespace

FrameStats::Summary FrameStats::Summarise() const
{
    Summary summary;
    summary.frames = m_Milliseconds.size();
    if (m_Milliseconds.empty())
        return summary;
    std::vector<double> sorted = m_Milliseconds;
    std::sort(sorted.begin(), sorted.end());
    summary.medianMs = NearestRank(sorted, 0.5);
    summary.percentile95Ms = NearestRank(sorted, 0.95);
    summary.percentile99Ms = NearestRank(sorted, 0.99);
    summary.longestMs = sorted.back();
    summary.over16_7Ms = static_cast<std::size_t>(
        sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), 1000.0 / 60.0));
    summary.over700Ms =
        static_cast<std::size_t>(sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), 700.0));
    return summary;
}

std::string FrameStats::Describe(const Summary& summary)
{
    char line[256];
    std::snprintf(
        line, sizeof line,
        "Frame stats: %zu frames, median %.1f ms, 95th percentile %.1f ms, 99th percentile %.1f ms, "
        "longest %.1f ms, %zu over 16.7 ms, %zu over 700 ms",
        summary.frames, summary.medianMs, summary.percentile95Ms, summary.percentile99Ms, summary.longestMs,
        summary.over16_7Ms, summary.over700Ms);
    return line;
}

} // namespace game
