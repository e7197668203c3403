#include "support/HeadlessRunner.h"

namespace engine
{

void HeadlessRunner::RunFrames(int frames)
{
    for (int i = 0; i < frames; ++i)
        Step();
}

void HeadlessRunner::RunFor(double realSeconds)
{
    RunUntil([] { return false; }, realSeconds);
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& condition, double maxRealSeconds)
{
    const double end = m_Engine.GetTime().RealTime() + maxRealSeconds - m_FrameSeconds * 0.5;
    while (m_Engine.GetTime().RealTime() < end && !m_Engine.QuitRequested())
    {
        Step();
        if (condition())
            return true;
    }
    return false;
}

} // namespace engine
