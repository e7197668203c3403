#pragma once

#include "engine/time/Coroutine.h"

#include <exception>
#include <utility>

namespace engine
{

/// What a suspended routine waits for.
struct RoutineWait
{
    enum class Kind
    {
        None,
        GameSeconds,   // game time: stands still while the time scale is 0
        RealSeconds,   // real time, whatever the time scale
        NextFrame,     // the timed-routine phase of the next frame
        EndOfFrame,    // the end of the current frame
        NextFixedStep, // just after the next fixed step's physics
    };
    Kind kind = Kind::None;
    double seconds = 0.0;
};

/// A timed routine: a C++ coroutine that waits with `co_await` on the awaitables below. Start it with
/// Component::StartRoutine (or Engine::StartRoutine for an object owner); it ends when its owner goes away.
class Routine
{
public:
    struct promise_type
    {
        RoutineWait wait;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            Destroy();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool IsDone() const { return !m_Handle || m_Handle.done(); }
    /// Runs the routine up to its next wait.
    void Resume()
    {
        // Copy the handle: resuming may start routines that move this object in its container.
        Handle handle = m_Handle;
        handle.resume();
    }
    const RoutineWait& Wait() const { return m_Handle.promise().wait; }

private:
    explicit Routine(Handle handle) : m_Handle(handle) {}
    void Destroy()
    {
        if (m_Handle)
            m_Handle.destroy();
        m_Handle = {};
    }

    Handle m_Handle;
};

namespace detail
{
struct WaitAwaitable
{
    RoutineWait wait;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept { handle.promise().wait = wait; }
    void await_resume() const noexcept {}
};
} // namespace detail

/// Waits the given seconds of game time (stopped while the time scale is 0).
inline detail::WaitAwaitable WaitForSeconds(double seconds)
{
    return {{RoutineWait::Kind::GameSeconds, seconds}};
}
/// Waits the given seconds of real time.
inline detail::WaitAwaitable WaitForRealSeconds(double seconds)
{
    return {{RoutineWait::Kind::RealSeconds, seconds}};
}
/// Waits for the next frame.
inline detail::WaitAwaitable WaitForNextFrame()
{
    return {{RoutineWait::Kind::NextFrame, 0.0}};
}
/// Waits for the end of this frame, after every frame step and routine has run.
inline detail::WaitAwaitable WaitForEndOfFrame()
{
    return {{RoutineWait::Kind::EndOfFrame, 0.0}};
}
/// Waits until just after the next fixed physics step.
inline detail::WaitAwaitable WaitForFixedStep()
{
    return {{RoutineWait::Kind::NextFixedStep, 0.0}};
}

} // namespace engine
