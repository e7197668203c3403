#include "game/app/RunClock.h"

#include "engine/runtime/Engine.h"

namespace game
{

void RunClock::BeginFrame()
{
    m_FrameStart = SinceLaunch();
}

void RunClock::MainSceneArrived()
{
    if (!m_Start)
        m_Start = m_FrameStart;
}

double RunClock::Now() const
{
    return SinceLaunch() - m_Start.value_or(m_FrameStart);
}

double RunClock::SinceLaunch() const
{
    return m_Engine.GetTime().RealTime();
}

} // namespace game
