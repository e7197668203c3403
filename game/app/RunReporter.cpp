#include "game/app/RunReporter.h"

#include "engine/runtime/Engine.h"
#include "game/app/RunnerEvents.h"
#include "game/app/UiSnapshot.h"
#include "game/lander/LanderController.h"
#include "game/loading/SceneIndex.h"
#include "game/mission/LevelManager.h"
#include "game/services/AdvertisingManager.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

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

template <class Callback> auto RunReporter::WhileAlive(Callback callback) const
{
    return [alive = std::weak_ptr<const bool>(m_Alive), callback = std::move(callback)](auto&&... arguments)
    {
        if (!alive.expired())
            callback(std::forward<decltype(arguments)>(arguments)...);
    };
}

RunReporter::RunReporter(engine::Engine& engine, RunClock& clock, EventSink sink,
                         const ServiceContext& services)
    : m_Engine(engine), m_Clock(clock), m_Sink(std::move(sink))
{
    // Subscribed before the level manager exists, so this runs ahead of its scene-load reaction.
    m_SceneSubscription = m_Engine.SceneLoaded().Subscribe(
        [this](const engine::Scene& scene, engine::SceneLoadMode)
        {
            if (scene.BuildIndex() != MainSceneIndex)
                return;
            m_Clock.MainSceneArrived();
            SceneLoadStarted();
        });
    m_LogListener = engine::Log::AddListener([this](engine::LogLevel level, std::string_view text)
                                             { ReportLog(level, text); });
    m_ServiceEvents = std::make_unique<ServiceEventReporter>(
        [this](nlohmann::json event) { Emit(std::move(event)); }, services.remoteConfig);
}

RunReporter::~RunReporter()
{
    m_Engine.SceneLoaded().Unsubscribe(m_SceneSubscription);
    engine::Log::RemoveListener(m_LogListener);
}

void RunReporter::Emit(nlohmann::json event)
{
    event["t"] = Rounded(Now());
    event["level"] = LevelIndex();
    m_Sink(event);
}

void RunReporter::ReportUi()
{
    nlohmann::json event = DescribeUi(m_Engine);
    event["event"] = RunnerEvent::Ui;
    Emit(std::move(event));
}

void RunReporter::ReportSound(std::string_view clip, bool loop)
{
    Emit({{"event", RunnerEvent::Sound}, {"clip", std::string(clip)}, {"loop", loop}});
}

double RunReporter::Now() const
{
    return m_Clock.Now();
}

int RunReporter::LevelIndex() const
{
    const LevelManager* levels = LevelManager::Instance();
    return levels ? levels->CurrentLevelIndex() : 0;
}

void RunReporter::ReportLog(engine::LogLevel level, std::string_view text)
{
    // "level" is the level index in every event, so the log line's own level goes in "severity".
    Emit({{"event", RunnerEvent::Log}, {"severity", SeverityText(level)}, {"text", std::string(text)}});
}

void RunReporter::SceneLoadStarted()
{
    m_SceneJustLoaded = true;
    // The lander takes its start height as it is created, before the level manager's reaction clears an
    // accepted retry percentage; after that only the lander itself knows how low this attempt starts.
    const LanderController* lander = LanderController::Instance();
    m_StartHeight = lander ? lander->Owner().GetTransform().Position().y : 0.0f;
    SubscribeToLander();
    SubscribeToAdverts();
}

void RunReporter::SubscribeToLander()
{
    LanderController* lander = LanderController::Instance();
    if (!lander)
        return;
    lander->OnSoCloseAction.Subscribe(WhileAlive(
        [this](engine::Vec3 p) {
            Emit({{"event", RunnerEvent::NearMiss}, {"position", Position(p)}});
        }));
    lander->OnBonusPointGathered.Subscribe(WhileAlive(
        [this](engine::Vec3 p) {
            Emit({{"event", RunnerEvent::Bonus}, {"position", Position(p)}});
        }));
    lander->OnRockDestruction.Subscribe(WhileAlive(
        [this](engine::Vec3 p) {
            Emit({{"event", RunnerEvent::RockDestroyed}, {"position", Position(p)}});
        }));
    lander->OnGoodLanding.Subscribe(WhileAlive(
        [this]
        {
            const LevelManager* levels = LevelManager::Instance();
            const bool flyby = levels && levels->CurrentLevel().MannedDescription == "Flyby";
            Emit({{"event", flyby ? RunnerEvent::Flyby : RunnerEvent::Landing},
                  {"points", levels ? levels->TotalPoints : 0}});
        }));
    lander->OnDeadlyCollision.Subscribe(WhileAlive(
        [this]
        {
            const LanderController* crashed = LanderController::Instance();
            Emit({{"event", RunnerEvent::Crash},
                  {"height", crashed ? Rounded(crashed->Owner().GetTransform().Position().y) : 0.0},
                  {"speed", crashed ? Rounded(crashed->CurrentVelocity) : 0.0}});
        }));
}

void RunReporter::SubscribeToAdverts()
{
    AdvertisingManager* adverts = AdvertisingManager::Instance();
    // The manager survives scene loads: subscribe once to each manager there is.
    if (!adverts || adverts == m_Adverts.Get())
        return;
    m_Adverts = adverts;
    adverts->OnAdShown.Subscribe(WhileAlive(
        [this](AdvertisingManager::AdKind kind) {
            Emit({{"event", RunnerEvent::AdShown}, {"kind", AdKindText(kind)}});
        }));
}

void RunReporter::ReportSceneLoaded()
{
    const LevelManager* levels = LevelManager::Instance();
    const bool menu = !levels || levels->IsShowingMenu;
    Emit({{"event", RunnerEvent::SceneLoaded}, {"mode", menu ? "menu" : "play"}});
    m_AttemptRunning = !menu;
    m_ProposalShown = false;
    m_ApproachReported = false;
    m_LandingPhaseReported = false;
    m_LastPrintedPoints = 0;
    if (!menu)
        Emit({{"event", RunnerEvent::LevelStarted}, {"start_height", Rounded(m_StartHeight)}});
}

void RunReporter::ObserveAfterFrame()
{
    if (m_SceneJustLoaded)
    {
        m_SceneJustLoaded = false;
        ReportSceneLoaded();
    }
    const LevelManager* levels = LevelManager::Instance();
    if (!levels)
        return;
    ReportFlightPhases(*levels);
    ReportPoints(*levels);
    ReportAttemptEnd(*levels);
    if (levels->ShowRestartProposal() && !m_ProposalShown)
    {
        m_ProposalShown = true;
        Emit({{"event", RunnerEvent::ProposalShown}, {"percentage", levels->PercentageForRestart()}});
    }
}

void RunReporter::ReportPoints(const LevelManager& levels)
{
    if (!m_AttemptRunning || levels.TotalPoints == m_LastPrintedPoints || Now() - m_LastPointTime < 1.0)
        return;
    m_LastPrintedPoints = levels.TotalPoints;
    m_LastPointTime = Now();
    Emit({{"event", RunnerEvent::Point}, {"points", levels.TotalPoints}});
}

void RunReporter::ReportFlightPhases(const LevelManager& levels)
{
    const LanderController* lander = LanderController::Instance();
    if (!m_AttemptRunning || !lander)
        return;
    const double height = Rounded(lander->Owner().GetTransform().Position().y);
    if (levels.ApproachingPlanet && !m_ApproachReported)
    {
        m_ApproachReported = true;
        Emit({{"event", RunnerEvent::Approach},
              {"height", height},
              {"manual_landing", levels.CurrentLevel().ManualLandingPhase}});
    }
    if (levels.InLandingPhase() && !m_LandingPhaseReported)
    {
        m_LandingPhaseReported = true;
        Emit({{"event", RunnerEvent::LandingPhase}, {"height", height}});
    }
}

void RunReporter::ReportAttemptEnd(const LevelManager& levels)
{
    const LanderController* lander = LanderController::Instance();
    const bool ended = lander && (lander->IsLanded || lander->IsDestroyed);
    // The attempt is over once the game has decided what follows: the menu or the retry proposal.
    if (!m_AttemptRunning || !ended || !(levels.IsShowingMenu || levels.ShowRestartProposal()))
        return;
    m_AttemptRunning = false;
    Emit({{"event", RunnerEvent::AttemptEnded},
          {"success", lander->IsLanded},
          {"points", levels.TotalPoints},
          {"high_score", levels.HighScore},
          {"max_unlocked_level", levels.MaxUnlockedLevel},
          {"retries", levels.RetriesAfterLastSuccess()},
          {"retry_percentage", levels.PercentageForRestart()}});
}

nlohmann::json RunReporter::Summary() const
{
    nlohmann::json summary{{"event", RunnerEvent::Summary}, {"t", Rounded(Now())}, {"level", LevelIndex()}};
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
