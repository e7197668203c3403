#include "engine/core/RoutineScheduler.h"

#include "engine/core/Object.h"

namespace engine
{

void RoutineScheduler::Start(const Object& owner, Routine routine)
{
    RunningRoutine entry{owner.GetHandle(), std::move(routine)};
    entry.routine.Resume();
    if (entry.routine.IsDone())
        return;
    Suspend(entry);
    m_Routines.push_back(std::move(entry));
}

void RoutineScheduler::Suspend(RunningRoutine& entry)
{
    entry.suspendedFrame = m_Time.FrameCount();
    entry.suspendedTick = m_Tick;
    const RoutineWait& wait = entry.routine.Wait();
    if (wait.kind == RoutineWait::Kind::GameSeconds)
        entry.wakeTime = m_Time.GameTime() + wait.seconds;
    else if (wait.kind == RoutineWait::Kind::RealSeconds)
        entry.wakeTime = m_Time.RealTime() + wait.seconds;
}

bool RoutineScheduler::IsDue(const RunningRoutine& entry, RoutineWait::Kind phase) const
{
    const bool laterFrame = m_Time.FrameCount() > entry.suspendedFrame;
    const bool laterPhase = entry.suspendedTick < m_Tick;
    switch (entry.routine.Wait().kind)
    {
    case RoutineWait::Kind::GameSeconds:
        return phase == RoutineWait::Kind::NextFrame && laterFrame && m_Time.GameTimeReached(entry.wakeTime);
    case RoutineWait::Kind::RealSeconds:
        return phase == RoutineWait::Kind::NextFrame && laterFrame && m_Time.RealTimeReached(entry.wakeTime);
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
        return phase == RoutineWait::Kind::NextFrame && laterFrame;
    case RoutineWait::Kind::EndOfFrame:
        return phase == RoutineWait::Kind::EndOfFrame && laterPhase;
    case RoutineWait::Kind::NextFixedStep:
        return phase == RoutineWait::Kind::NextFixedStep && laterPhase;
    }
    return false;
}

void RoutineScheduler::Resume(RoutineWait::Kind phase)
{
    ++m_Tick;
    // Routines started while resuming are appended and wait for a later phase.
    const std::size_t count = m_Routines.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        const Object* owner = detail::ResolveHandle(m_Routines[i].owner);
        if (!owner)
        {
            m_Routines[i].finished = true;
            continue;
        }
        if (owner->IsPendingRemoval() || !IsDue(m_Routines[i], phase))
            continue;
        m_Routines[i].routine.Resume();
        if (m_Routines[i].routine.IsDone())
            m_Routines[i].finished = true;
        else
            Suspend(m_Routines[i]);
    }
    std::erase_if(m_Routines, [](const RunningRoutine& entry) { return entry.finished; });
}

} // namespace engine
