#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace game
{

/// The pacing of a window run: how long each frame took, from one frame shown to the next.
class FrameStats
{
public:
    /// What a run's frame times add up to, in milliseconds.
    struct Summary
    {
        std::size_t frames = 0;
        double medianMs = 0.0;
        double percentile95Ms = 0.0;
        double percentile99Ms = 0.0;
        double longestMs = 0.0;
        /// Frames that missed a 60 Hz display's refresh.
        std::size_t over16_7Ms = 0;
        /// Frames long enough for a player to take the game for hung.
        std::size_t over700Ms = 0;
    };

    void Add(double seconds) { m_Milliseconds.push_back(seconds * 1000.0); }
    /// The percentiles are nearest-rank: the smallest frame time that that share of the frames do not pass.
    Summary Summarise() const;
    /// One line for the log.
    static std::string Describe(const Summary& summary);

private:
    std::vector<double> m_Milliseconds;
};

} // namespace game
