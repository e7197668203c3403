#include "tools/HeadlessSession.h"

#include "engine/Log.h"
#include "engine/NullAudioBackend.h"
#include "lander/LanderController.h"
#include "mission/EventDirector.h"
#include "mission/LevelManager.h"

#include <algorithm>
#include <cmath>

namespace game
{
namespace
{
const char* LevelText(engine::LogLevel level)
{
    switch (level)
    {
    case engine::LogLevel::Info:
        return "info";
    case engine::LogLevel::Warning:
        return "warning";
    case engine::LogLevel::Error:
        return "error";
    }
    return "info";
}

// Times are printed to the microsecond so that the output of a run repeats exactly.
double Rounded(double value)
{
    return std::round(value * 1e6) / 1e6;
}
} // namespace

HeadlessSession::HeadlessSession(engine::Engine& engine, const LaunchOptions& options,
                                 std::vector<ScriptLine> script, EventSink sink)
    : m_Engine(engine), m_Options(options), m_Sink(std::move(sink))
{
    for (ScriptLine& line : script)
    {
        if (line.onEvent)
            m_WaitingForEvents.push_back(std::move(line));
        else
            m_Pending.push_back({line.seconds, std::move(line.action)});
    }
    m_SceneSubscription = m_Engine.SceneLoaded().Subscribe([this](const engine::Scene&, engine::SceneLoadMode)
                                                           { m_SceneJustLoaded = true; });

    engine::Log::SetStderrEnabled(false);
    m_LogListener = engine::Log::AddListener(
        [this](engine::LogLevel level, std::string_view text) {
            Emit({{"event", "log"}, {"severity", LevelText(level)}, {"text", std::string(text)}});
        });

    auto audio = std::make_unique<engine::NullAudioBackend>();
    audio->OnPlay(
        [this](std::string_view clip, bool loop) {
            Emit({{"event", "sound"}, {"clip", std::string(clip)}, {"loop", loop}});
        });
    m_Engine.SetAudio(std::move(audio));
}

HeadlessSession::~HeadlessSession()
{
    m_Engine.SceneLoaded().Unsubscribe(m_SceneSubscription);
    engine::Log::RemoveListener(m_LogListener);
    engine::Log::SetStderrEnabled(true);
}

double HeadlessSession::Now() const
{
    return m_Engine.GetTime().RealTime();
}

int HeadlessSession::LevelIndex() const
{
    const LevelManager* levels = LevelManager::Instance();
    return levels ? levels->CurrentLevelIndex() : 0;
}

void HeadlessSession::Emit(nlohmann::json event)
{
    event["t"] = Rounded(Now());
    event["level"] = LevelIndex();
    const std::string name = event["event"].get<std::string>();
    m_Sink(event);

    std::erase_if(m_WaitingForEvents,
                  [&](const ScriptLine& line)
                  {
                      if (line.event != name)
                          return false;
                      m_Pending.push_back({Now() + line.seconds, line.action});
                      return true;
                  });
}

void HeadlessSession::Run()
{
    const double frame = m_Options.frameSeconds;
    // Half a frame of slack: the last frame that starts before the limit still runs.
    while (Now() + frame * 0.5 < m_Options.maxSeconds && !m_QuitByScript && !m_Engine.QuitRequested())
    {
        RunDueActions();
        if (m_QuitByScript)
            break;
        if (m_Options.autopilot)
            m_Autopilot.Update(m_Engine);
        m_Engine.RunFrame(frame);
        if (m_ReleaseEscape)
        {
            m_Engine.Input().SetKeyHeld(engine::Key::Escape, false);
            m_ReleaseEscape = false;
        }
        ObserveAfterFrame();
    }
    m_Sink(Summary());
}

void HeadlessSession::RunDueActions()
{
    std::stable_sort(m_Pending.begin(), m_Pending.end(),
                     [](const PendingAction& a, const PendingAction& b) { return a.at < b.at; });
    while (!m_Pending.empty() && m_Pending.front().at <= Now() + 1e-9)
    {
        const ScriptAction action = m_Pending.front().action;
        m_Pending.erase(m_Pending.begin());
        Apply(action);
    }
}

void HeadlessSession::Apply(const ScriptAction& action)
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
        input.SetTouches({});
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
    case ScriptAction::Kind::Quit:
        m_QuitByScript = true;
        break;
    }
}

void HeadlessSession::SubscribeToLander()
{
    LanderController* lander = LanderController::Instance();
    if (!lander)
        return;
    auto position = [](engine::Vec3 p) { return nlohmann::json::array({Rounded(p.x), Rounded(p.y)}); };
    lander->OnSoCloseAction.Subscribe(
        [this, position](engine::Vec3 p) {
            Emit({{"event", "near_miss"}, {"position", position(p)}});
        });
    lander->OnBonusPointGathered.Subscribe(
        [this, position](engine::Vec3 p) {
            Emit({{"event", "bonus"}, {"position", position(p)}});
        });
    lander->OnRockDestruction.Subscribe(
        [this, position](engine::Vec3 p) {
            Emit({{"event", "rock_destroyed"}, {"position", position(p)}});
        });
    lander->OnGoodLanding.Subscribe(
        [this]
        {
            const LevelManager* levels = LevelManager::Instance();
            const bool flyby = levels && levels->CurrentLevel().MannedDescription == "Flyby";
            Emit({{"event", flyby ? "flyby" : "landing"}, {"points", levels ? levels->TotalPoints : 0}});
        });
    lander->OnDeadlyCollision.Subscribe(
        [this]
        {
            const LanderController* crashed = LanderController::Instance();
            Emit({{"event", "crash"},
                  {"height", crashed ? Rounded(crashed->Owner().GetTransform().Position().y) : 0.0},
                  {"speed", crashed ? Rounded(crashed->CurrentVelocity) : 0.0}});
        });
}

void HeadlessSession::OnSceneLoaded()
{
    const LevelManager* levels = LevelManager::Instance();
    const bool menu = !levels || levels->IsShowingMenu;
    Emit({{"event", "scene_loaded"}, {"mode", menu ? "menu" : "play"}});
    m_AttemptRunning = !menu;
    m_ProposalShown = false;
    m_LastPrintedPoints = 0;
    if (!menu)
        Emit({{"event", "level_started"}, {"start_height", Rounded(levels->LevelFinalHeight())}});
    SubscribeToLander();
}

void HeadlessSession::ObserveAfterFrame()
{
    if (m_SceneJustLoaded)
    {
        m_SceneJustLoaded = false;
        OnSceneLoaded();
    }
    const LevelManager* levels = LevelManager::Instance();
    const LanderController* lander = LanderController::Instance();
    if (!levels)
        return;

    if (m_AttemptRunning && levels->TotalPoints != m_LastPrintedPoints && Now() - m_LastPointTime >= 1.0)
    {
        m_LastPrintedPoints = levels->TotalPoints;
        m_LastPointTime = Now();
        Emit({{"event", "point"}, {"points", levels->TotalPoints}});
    }

    const bool ended = lander && (lander->IsLanded || lander->IsDestroyed);
    if (m_AttemptRunning && ended && (levels->IsShowingMenu || levels->ShowRestartProposal()))
    {
        m_AttemptRunning = false;
        Emit({{"event", "attempt_ended"},
              {"success", lander->IsLanded},
              {"points", levels->TotalPoints},
              {"high_score", levels->HighScore},
              {"max_unlocked_level", levels->MaxUnlockedLevel},
              {"retries", levels->RetriesAfterLastSuccess()},
              {"retry_percentage", levels->PercentageForRestart()}});
    }
    if (levels->ShowRestartProposal() && !m_ProposalShown)
    {
        m_ProposalShown = true;
        Emit({{"event", "proposal_shown"}, {"percentage", levels->PercentageForRestart()}});
    }
}

nlohmann::json HeadlessSession::Summary() const
{
    nlohmann::json summary{{"event", "summary"}, {"t", Rounded(Now())}, {"level", LevelIndex()}};
    if (const LevelManager* levels = LevelManager::Instance())
    {
        summary["max_unlocked_level"] = levels->MaxUnlockedLevel;
        summary["retries"] = levels->RetriesAfterLastSuccess();
        summary["total_points"] = levels->TotalPoints;
        summary["high_score"] = levels->HighScore;
        summary["showing_menu"] = levels->IsShowingMenu;
        nlohmann::json stored = nlohmann::json::object();
        std::vector<std::string> keys{"MaxUnlockedLevel", "RetriesAfterLastSuccess", "IsMusicEnabled"};
        for (std::size_t i = 0; i < levels->Levels.size(); ++i)
            keys.push_back(LevelManager::HighscoreKey(static_cast<int>(i)));
        const engine::PlayerPrefs& prefs = m_Engine.Prefs();
        for (const std::string& key : keys)
            if (prefs.HasKey(key))
                stored[key] = prefs.GetInt(key, 0);
        summary["stored"] = stored;
    }
    return summary;
}

} // namespace game
