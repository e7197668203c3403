#include "engine/time/Time.h"

#include <algorithm>

namespace engine
{

void Time::BeginFrame(double realSeconds, double maxGameSeconds)
{
    // A frame longer than its fixed steps can cover advances game time only as far as they go, so that
    // physics and every game-time clock (timers, routines, the frame's delta) stay in step.
    const double gameSeconds = std::min(realSeconds * m_TimeScale, maxGameSeconds);
    m_FrameCount += 1;
    m_UnscaledDeltaTime = static_cast<float>(realSeconds);
    m_DeltaTime = static_cast<float>(gameSeconds);
    m_RealTime += realSeconds;
    // Summed in double like real time: adding the float delta would drift, so that five 0.02 s frames fall
    // short of a 0.1 s wait.
    m_GameTime += gameSeconds;
}

} // namespace engine
