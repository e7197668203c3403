#include "engine/time/Time.h"

namespace engine
{

void Time::BeginFrame(double realSeconds)
{
    const double gameSeconds = realSeconds * m_TimeScale;
    m_FrameCount += 1;
    m_UnscaledDeltaTime = static_cast<float>(realSeconds);
    m_DeltaTime = static_cast<float>(gameSeconds);
    m_RealTime += realSeconds;
    // Summed in double like real time: adding the float delta would drift, so that five 0.02 s frames fall
    // short of a 0.1 s wait.
    m_GameTime += gameSeconds;
}

} // namespace engine
