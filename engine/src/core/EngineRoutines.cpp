// Timed routines: resumed in the phase their wait names, never in the phase that suspended them.
#include "engine/core/Engine.h"

namespace engine
{
namespace
{
bool IsPendingRemoval(const Object* owner)
{
    if (const auto* component = dynamic_cast<const Component*>(owner))
        return component->IsPendingRemoval();
    if (const auto* object = dynamic_cast<const GameObject*>(owner))
        return object->IsPendingRemoval();
    return false;
}
} // namespace

void Engine::StartRoutine(const Object& owner, Routine routine)
{
    RunningRoutine entry{owner.GetHandle(), std::move(routine)};
    entry.routine.Resume();
    if (entry.routine.IsDone())
        return;
    SuspendRoutine(entry);
    m_Routines.push_back(std::move(entry));
}

void Engine::SuspendRoutine(RunningRoutine& entry)
{
    entry.suspendedFrame = m_Time.m_FrameCount;
    entry.suspendedTick = m_RoutineTick;
    const RoutineWait& wait = entry.routine.Wait();
    if (wait.kind == RoutineWait::Kind::GameSeconds)
        entry.wakeTime = m_Time.m_GameTime + wait.seconds;
    else if (wait.kind == RoutineWait::Kind::RealSeconds)
        entry.wakeTime = m_Time.m_RealTime + wait.seconds;
}

bool Engine::IsRoutineDue(const RunningRoutine& entry, RoutineWait::Kind phase) const
{
    const bool laterFrame = m_Time.m_FrameCount > entry.suspendedFrame;
    const bool laterPhase = entry.suspendedTick < m_RoutineTick;
    switch (entry.routine.Wait().kind)
    {
    case RoutineWait::Kind::GameSeconds:
        return phase == RoutineWait::Kind::NextFrame && laterFrame &&
               m_Time.m_GameTime + kTimeSlack >= entry.wakeTime;
    case RoutineWait::Kind::RealSeconds:
        return phase == RoutineWait::Kind::NextFrame && laterFrame &&
               m_Time.m_RealTime + kTimeSlack >= entry.wakeTime;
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

void Engine::ResumeRoutines(RoutineWait::Kind phase)
{
    ++m_RoutineTick;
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
        if (IsPendingRemoval(owner) || !IsRoutineDue(m_Routines[i], phase))
            continue;
        m_Routines[i].routine.Resume();
        if (m_Routines[i].routine.IsDone())
            m_Routines[i].finished = true;
        else
            SuspendRoutine(m_Routines[i]);
    }
    std::erase_if(m_Routines, [](const RunningRoutine& entry) { return entry.finished; });
}

} // namespace engine
