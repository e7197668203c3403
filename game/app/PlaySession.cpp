#include "game/app/PlaySession.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/platform/Log.h"
#include "game/lander/LanderController.h"
#include "game/mission/EventDirector.h"
#include "game/mission/LevelManager.h"
#include "game/services/AdvertisingManager.h"

#include <algorithm>
#include <cmath>

namespace game
{
namespace
{
const char* SeverityText(engine::LogLevel level)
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

const char* AdKindText(AdvertisingManager::AdKind kind)
{
    return kind == AdvertisingManager::AdKind::RewardedVideo ? "rewarded" : "interstitial";
}

// Numbers are printed to the microsecond so that the output of a run repeats exactly.
double Rounded(double value)
{
    return std::round(value * 1e6) / 1e6;
}

nlohmann::json Position(engine::Vec3 p)
{
    return nlohmann::json::array({Rounded(p.x), Rounded(p.y)});
}
} // namespace

template <class Callback> auto PlaySession::WhileAlive(Callback callback) const
{
    return [alive = std::weak_ptr<const bool>(m_Alive), callback = std::move(callback)](auto&&... arguments)
    {
        if (!alive.expired())
            callback(std::forward<decltype(arguments)>(arguments)...);
    };
}

PlaySession::PlaySession(engine::Engine& engine, const LaunchOptions& options, std::vector<ScriptLine> script,
                         std::vector<engine::LogEntry> startupLog, EventSink sink, bool takeOverOutput)
    : m_Engine(engine), m_Options(options), m_TakeOverOutput(takeOverOutput), m_Sink(std::move(sink)),
      m_StartupLog(std::move(startupLog))
{
    for (ScriptLine& line : script)
    {
        if (line.onEvent)
            m_WaitingForEvents.push_back(std::move(line));
        else
            Schedule(line.seconds, std::move(line.action));
    }
    // Subscribed before the level manager exists, so this runs ahead of its scene-load reaction.
    m_SceneSubscription = m_Engine.SceneLoaded().Subscribe([this](const engine::Scene&, engine::SceneLoadMode)
                                                           { SceneLoadStarted(); });

    m_LogListener = engine::Log::AddListener([this](engine::LogLevel level, std::string_view text)
                                             { EmitLog(level, text); });
    m_ServiceEvents =
        std::make_unique<ServiceEventReporter>([this](nlohmann::json event) { Emit(std::move(event)); });
    if (!m_TakeOverOutput)
        return;
    engine::Log::SetStderrEnabled(false);
    auto audio = std::make_unique<engine::NullAudioBackend>();
    audio->OnPlay(WhileAlive(
        [this](std::string_view clip, bool loop) {
            Emit({{"event", "sound"}, {"clip", std::string(clip)}, {"loop", loop}});
        }));
    m_Engine.SetAudio(std::move(audio));
}

PlaySession::~PlaySession()
{
    m_Engine.SceneLoaded().Unsubscribe(m_SceneSubscription);
    engine::Log::RemoveListener(m_LogListener);
    if (m_TakeOverOutput)
        engine::Log::SetStderrEnabled(true);
}

double PlaySession::Now() const
{
    return m_Engine.GetTime().RealTime();
}

int PlaySession::LevelIndex() const
{
    const LevelManager* levels = LevelManager::Instance();
    return levels ? levels->CurrentLevelIndex() : 0;
}

void PlaySession::Emit(nlohmann::json event)
{
    event["t"] = Rounded(Now());
    event["level"] = LevelIndex();
    const std::string name = event["event"].get<std::string>();
    m_Sink(event);

    std::vector<ScriptLine> triggered;
    std::vector<ScriptLine> stillWaiting;
    for (ScriptLine& line : m_WaitingForEvents)
        (line.event == name ? triggered : stillWaiting).push_back(std::move(line));
    m_WaitingForEvents = std::move(stillWaiting);
    for (ScriptLine& line : triggered)
        Schedule(Now() + line.seconds, std::move(line.action));
}

void PlaySession::EmitLog(engine::LogLevel level, std::string_view text)
{
    // "level" is the level index in every event, so the log line's own level goes in "severity".
    Emit({{"event", "log"}, {"severity", SeverityText(level)}, {"text", std::string(text)}});
}

void PlaySession::Schedule(double at, ScriptAction action)
{
    const auto later =
        std::upper_bound(m_Pending.begin(), m_Pending.end(), at,
                         [](double time, const PendingAction& pending) { return time < pending.at; });
    m_Pending.insert(later, {at, std::move(action)});
}

void PlaySession::Run()
{
    Start();
    const double frame = m_Options.frameSeconds;
    // Half a frame of slack: the last frame that starts before the limit still runs.
    while (Now() + frame * 0.5 < m_Options.maxSeconds && StepFrame(frame))
    {
    }
    Finish();
}

void PlaySession::Start()
{
    for (const engine::LogEntry& entry : m_StartupLog)
        EmitLog(entry.level, entry.text);
    m_StartupLog.clear();
}

bool PlaySession::StepFrame(double realSeconds)
{
    if (m_QuitByScript || m_Engine.QuitRequested())
        return false;
    RunDueActions();
    if (m_QuitByScript)
        return false;
    if (m_Options.autopilot)
        m_Autopilot.Update(m_Engine);
    m_Engine.RunFrame(realSeconds);
    SettleInputAfterFrame();
    ObserveAfterFrame();
    return !m_QuitByScript && !m_Engine.QuitRequested();
}

void PlaySession::Finish()
{
    m_Sink(Summary());
}

void PlaySession::RunDueActions()
{
    while (!m_Pending.empty() && m_Pending.front().at <= Now() + 1e-9 && !m_QuitByScript)
    {
        const ScriptAction action = std::move(m_Pending.front().action);
        m_Pending.erase(m_Pending.begin());
        Apply(action);
    }
}

void PlaySession::Apply(const ScriptAction& action)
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

void PlaySession::SettleInputAfterFrame()
{
    engine::InputState& input = m_Engine.Input();
    // A key press is a tap: down for one frame.
    if (m_ReleaseEscape)
    {
        input.SetKeyHeld(engine::Key::Escape, false);
        m_ReleaseEscape = false;
    }
    // A finger that began last frame now rests where it is.
    std::vector<engine::Touch> touches = input.Touches();
    for (engine::Touch& touch : touches)
        if (touch.phase == engine::Touch::Phase::Began)
            touch.phase = engine::Touch::Phase::Stationary;
    if (touches != input.Touches())
        input.SetTouches(std::move(touches));
}

void PlaySession::SceneLoadStarted()
{
    m_SceneJustLoaded = true;
    // The lander takes its start height as it is created, before the level manager's reaction clears an
    // accepted retry percentage; after that only the lander itself knows how low this attempt starts.
    const LanderController* lander = LanderController::Instance();
    m_StartHeight = lander ? lander->Owner().GetTransform().Position().y : 0.0f;
    SubscribeToLander();
    SubscribeToAdverts();
}

void PlaySession::SubscribeToLander()
{
    LanderController* lander = LanderController::Instance();
    if (!lander)
        return;
    lander->OnSoCloseAction.Subscribe(WhileAlive(
        [this](engine::Vec3 p) {
            Emit({{"event", "near_miss"}, {"position", Position(p)}});
        }));
    lander->OnBonusPointGathered.Subscribe(WhileAlive(
        [this](engine::Vec3 p) {
            Emit({{"event", "bonus"}, {"position", Position(p)}});
        }));
    lander->OnRockDestruction.Subscribe(WhileAlive(
        [this](engine::Vec3 p) {
            Emit({{"event", "rock_destroyed"}, {"position", Position(p)}});
        }));
    lander->OnGoodLanding.Subscribe(WhileAlive(
        [this]
        {
            const LevelManager* levels = LevelManager::Instance();
            const bool flyby = levels && levels->CurrentLevel().MannedDescription == "Flyby";
            Emit({{"event", flyby ? "flyby" : "landing"}, {"points", levels ? levels->TotalPoints : 0}});
        }));
    lander->OnDeadlyCollision.Subscribe(WhileAlive(
        [this]
        {
            const LanderController* crashed = LanderController::Instance();
            Emit({{"event", "crash"},
                  {"height", crashed ? Rounded(crashed->Owner().GetTransform().Position().y) : 0.0},
                  {"speed", crashed ? Rounded(crashed->CurrentVelocity) : 0.0}});
        }));
}

void PlaySession::SubscribeToAdverts()
{
    AdvertisingManager* adverts = AdvertisingManager::Instance();
    // The manager survives scene loads: subscribe once to each manager there is.
    if (!adverts || adverts == m_Adverts.Get())
        return;
    m_Adverts = adverts;
    adverts->OnAdShown.Subscribe(WhileAlive(
        [this](AdvertisingManager::AdKind kind) {
            Emit({{"event", "ad_shown"}, {"kind", AdKindText(kind)}});
        }));
}

void PlaySession::ReportSceneLoaded()
{
    const LevelManager* levels = LevelManager::Instance();
    const bool menu = !levels || levels->IsShowingMenu;
    Emit({{"event", "scene_loaded"}, {"mode", menu ? "menu" : "play"}});
    m_AttemptRunning = !menu;
    m_ProposalShown = false;
    m_LastPrintedPoints = 0;
    if (!menu)
        Emit({{"event", "level_started"}, {"start_height", Rounded(m_StartHeight)}});
}

void PlaySession::ObserveAfterFrame()
{
    if (m_SceneJustLoaded)
    {
        m_SceneJustLoaded = false;
        ReportSceneLoaded();
    }
    const LevelManager* levels = LevelManager::Instance();
    if (!levels)
        return;
    ReportPoints(*levels);
    ReportAttemptEnd(*levels);
    if (levels->ShowRestartProposal() && !m_ProposalShown)
    {
        m_ProposalShown = true;
        Emit({{"event", "proposal_shown"}, {"percentage", levels->PercentageForRestart()}});
    }
}

void PlaySession::ReportPoints(const LevelManager& levels)
{
    if (!m_AttemptRunning || levels.TotalPoints == m_LastPrintedPoints || Now() - m_LastPointTime < 1.0)
        return;
    m_LastPrintedPoints = levels.TotalPoints;
    m_LastPointTime = Now();
    Emit({{"event", "point"}, {"points", levels.TotalPoints}});
}

void PlaySession::ReportAttemptEnd(const LevelManager& levels)
{
    const LanderController* lander = LanderController::Instance();
    const bool ended = lander && (lander->IsLanded || lander->IsDestroyed);
    // The attempt is over once the game has decided what follows: the menu or the retry proposal.
    if (!m_AttemptRunning || !ended || !(levels.IsShowingMenu || levels.ShowRestartProposal()))
        return;
    m_AttemptRunning = false;
    Emit({{"event", "attempt_ended"},
          {"success", lander->IsLanded},
          {"points", levels.TotalPoints},
          {"high_score", levels.HighScore},
          {"max_unlocked_level", levels.MaxUnlockedLevel},
          {"retries", levels.RetriesAfterLastSuccess()},
          {"retry_percentage", levels.PercentageForRestart()}});
}

nlohmann::json PlaySession::Summary() const
{
    nlohmann::json summary{{"event", "summary"}, {"t", Rounded(Now())}, {"level", LevelIndex()}};
    const LevelManager* levels = LevelManager::Instance();
    if (!levels)
        return summary;
    summary["max_unlocked_level"] = levels->MaxUnlockedLevel;
    summary["retries"] = levels->RetriesAfterLastSuccess();
    summary["total_points"] = levels->TotalPoints;
    summary["high_score"] = levels->HighScore;
    summary["showing_menu"] = levels->IsShowingMenu;
    summary["retry_percentage"] = levels->PercentageForRestart();
    std::vector<std::string> keys{"MaxUnlockedLevel", "RetriesAfterLastSuccess", "IsMusicEnabled"};
    for (std::size_t i = 0; i < levels->Levels.size(); ++i)
        keys.push_back(LevelManager::HighscoreKey(static_cast<int>(i)));
    nlohmann::json stored = nlohmann::json::object();
    const engine::PlayerPrefs& prefs = m_Engine.Prefs();
    for (const std::string& key : keys)
        if (prefs.HasKey(key))
            stored[key] = prefs.GetInt(key, 0);
    summary["stored"] = stored;
    return summary;
}

} // namespace game
