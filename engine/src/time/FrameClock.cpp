#include "engine/time/FrameClock.h"

#include <algorithm>

namespace engine
{

double SteadyFrameClock::NextFrameSeconds()
{
    constexpr double kNominalFrame = 1.0 / 60.0;
    constexpr double kLongestFrame = 0.25;
    const auto now = std::chrono::steady_clock::now();
    if (!m_Started)
    {
        m_Started = true;
        m_Last = now;
        return kNominalFrame;
    }
    const double seconds = std::chrono::duration<double>(now - m_Last).count();
    m_Last = now;
    return std::clamp(seconds, 0.0, kLongestFrame);
}

} // namespace engine
