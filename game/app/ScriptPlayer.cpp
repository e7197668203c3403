#include "game/app/ScriptPlayer.h"

#include "engine/platform/Log.h"
#include "engine/runtime/Engine.h"
#include "game/mission/EventDirector.h"

#include <utility>

namespace game
{

ScriptPlayer::ScriptPlayer(engine::Engine& engine, const RunClock& clock, std::vector<ScriptLine> script)
    : m_Engine(engine), m_Clock(clock)
{
    for (ScriptLine& line : script)
    {
        if (line.onEvent)
            m_WaitingForEvents.push_back(std::move(line));
        else
            Schedule(line.seconds, std::move(line.action));
    }
}

double ScriptPlayer::Now() const
{
    return m_Clock.Now();
}

void ScriptPlayer::Schedule(double at, ScriptAction action)
{
    m_Pending.Add(at, std::move(action));
}

void ScriptPlayer::EventReported(std::string_view name)
{
    std::vector<ScriptLine> triggered;
    std::vector<ScriptLine> stillWaiting;
    for (ScriptLine& line : m_WaitingForEvents)
    {
        if (line.event != name)
            stillWaiting.push_back(std::move(line));
        else if (line.repeats)
        {
            triggered.push_back(line);
            stillWaiting.push_back(std::move(line));
        }
        else
            triggered.push_back(std::move(line));
    }
    m_WaitingForEvents = std::move(stillWaiting);
    for (ScriptLine& line : triggered)
        Schedule(Now() + line.seconds, std::move(line.action));
}

void ScriptPlayer::RunDueActions()
{
    // An action may report events that schedule more lines, so the earliest is taken afresh each time.
    while (!m_QuitRequested)
    {
        const std::optional<ScriptAction> action = m_Pending.TakeDue(Now() + 1e-9);
        if (!action)
            break;
        Apply(*action);
    }
}

void ScriptPlayer::Apply(const ScriptAction& action)
{
    engine::InputState& input = m_Engine.Input();
    switch (action.kind)
    {
    case ScriptAction::Kind::PressSpace:
        input.SetKeyHeld(engine::Key::Space, true);
        break;
    case ScriptAction::Kind::ReleaseSpace:
        input.SetKeyHeld(engine::Key::Space, false);
        break;
    case ScriptAction::Kind::Touch:
        input.SetTouches({{0,
                           {action.x * static_cast<float>(input.ScreenWidth()),
                            action.y * static_cast<float>(input.ScreenHeight())},
                           engine::Touch::Phase::Began}});
        break;
    case ScriptAction::Kind::Untouch:
        LiftFinger(input);
        break;
    case ScriptAction::Kind::KeyEscape:
        input.SetKeyHeld(engine::Key::Escape, true);
        m_ReleaseEscape = true;
        break;
    case ScriptAction::Kind::Command:
        if (EventDirector* director = m_Engine.FindComponent<EventDirector>())
            director->RunCommand(action.command);
        else
            engine::Log::Warning("No menu in this scene for the command " + action.command);
        break;
    case ScriptAction::Kind::SnapshotUi:
        m_UiSnapshotRequested = true;
        break;
    case ScriptAction::Kind::Quit:
        m_QuitRequested = true;
        break;
    }
}

bool ScriptPlayer::TakeUiSnapshotRequest()
{
    return std::exchange(m_UiSnapshotRequested, false);
}

void ScriptPlayer::SettleInputAfterFrame()
{
    engine::InputState& input = m_Engine.Input();
    // A key press is a tap: down for one frame.
    if (m_ReleaseEscape)
    {
        input.SetKeyHeld(engine::Key::Escape, false);
        m_ReleaseEscape = false;
    }
    // As a real finger: one that ended last frame is gone, one that began rests where it is, or ends now
    // when it was lifted in the frame it came down in.
    std::vector<engine::Touch> touches = input.Touches();
    std::erase_if(touches,
                  [](const engine::Touch& touch) { return touch.phase == engine::Touch::Phase::Ended; });
    for (engine::Touch& touch : touches)
        if (touch.phase == engine::Touch::Phase::Began)
            touch.phase = m_LiftAfterFrame ? engine::Touch::Phase::Ended : engine::Touch::Phase::Stationary;
    m_LiftAfterFrame = false;
    if (touches != input.Touches())
        input.SetTouches(std::move(touches));
}

void ScriptPlayer::LiftFinger(engine::InputState& input)
{
    std::vector<engine::Touch> touches = input.Touches();
    for (engine::Touch& touch : touches)
    {
        // A finger that no frame has seen come down yet ends a frame later, so the frame sees both.
        if (touch.phase == engine::Touch::Phase::Began)
            m_LiftAfterFrame = true;
        else
            touch.phase = engine::Touch::Phase::Ended;
    }
    input.SetTouches(std::move(touches));
}

} // namespace game
