#pragma once

#include "engine/core/Handle.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine
{

class Object;

/// Keeps the running routines and resumes each in the frame phase its wait names, never in the phase
/// that suspended it. A routine ends with its owner and is not resumed while the owner's removal is
/// pending.
class RoutineScheduler
{
public:
    /// Reads the frame's clocks from `time`, which must outlive the scheduler.
    explicit RoutineScheduler(const Time& time) : m_Time(time) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs the routine at once up to its first wait, then keeps it until it ends or its owner goes.
    void Start(const Object& owner, Routine routine);
    /// Resumes the routines that waited for this phase (NextFrame stands for every timed wait) and drops
    /// those that ended or lost their owner.
    void Resume(RoutineWait::Kind phase);
    /// Number of routines still waiting.
    std::size_t Count() const { return m_Routines.size(); }
    /// Ends every routine without resuming it.
    void Clear() { m_Routines.clear(); }

private:
    struct RunningRoutine
    {
        Handle owner;
        Routine routine;
        std::uint64_t suspendedFrame = 0;
        std::uint64_t suspendedTick = 0;
        double wakeTime = 0.0;
        bool finished = false;
    };

    void Suspend(RunningRoutine& entry);
    bool IsDue(const RunningRoutine& entry, RoutineWait::Kind phase) const;

    const Time& m_Time;
    std::vector<RunningRoutine> m_Routines;
    // Counts resume phases, so that a routine suspended in one phase is not resumed in that same one.
    std::uint64_t m_Tick = 0;
};

} // namespace engine
