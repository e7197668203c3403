#pragma once

#include "game/app/RunClock.h"
#include "game/app/RunScript.h"
#include "game/app/ScriptSchedule.h"

#include <string_view>
#include <vector>

namespace engine
{
class Engine;
class InputState;
} // namespace engine

namespace game
{

/// Plays a run script into a running game: `at` lines at their time of the run, `on` lines some seconds
/// after the event they wait for is reported; each action becomes input or a menu command.
class ScriptPlayer
{
public:
    /// The engine and the clock must outlive the player; script times are the clock's.
    ScriptPlayer(engine::Engine& engine, const RunClock& clock, std::vector<ScriptLine> script);

    /// Schedules the lines that waited for this event, their delays counted from now.
    void EventReported(std::string_view name);
    /// Applies every action that is due by now, in time order and equal times in script order; a quit
    /// stops there.
    void RunDueActions();
    /// After a frame: a key tap goes up again, a finger that began rests where it is and one that ended
    /// is gone.
    void SettleInputAfterFrame();
    /// A script line asked to quit.
    bool QuitRequested() const { return m_QuitRequested; }
    /// Whether a `snapshot ui` action ran since the last call; the snapshot is taken after the frame, once
    /// the UI is laid out.
    bool TakeUiSnapshotRequest();

private:
    void Schedule(double at, ScriptAction action);
    void Apply(const ScriptAction& action);
    /// Ends the finger's touch: the next frame sees it end where it is, as buttons need to be pressed.
    void LiftFinger(engine::InputState& input);
    double Now() const;

    engine::Engine& m_Engine;
    const RunClock& m_Clock;
    std::vector<ScriptLine> m_WaitingForEvents;
    ScriptSchedule m_Pending;
    bool m_QuitRequested = false;
    bool m_UiSnapshotRequested = false;
    bool m_ReleaseEscape = false;
    bool m_LiftAfterFrame = false;
};

} // namespace game
