#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/platform/Log.h"
#include "game/app/RunClock.h"
#include "game/app/ServiceEventReporter.h"
#include "game/services/ServiceContext.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string_view>

namespace engine
{
class Engine;
}

namespace game
{

class AdvertisingManager;
class LevelManager;

/// Reports what happens in a running game as events, one JSON object each, stamped with the run's time
/// ("t") and the level index ("level"): log lines, the lander's events, adverts and sounds as they come,
/// and scene loads, points, attempt ends and retry proposals by looking at the game after each frame.
class RunReporter
{
public:
    using EventSink = std::function<void(const nlohmann::json& event)>;

    /// The engine and the clock must outlive the reporter. Listens to the log, to main-scene loads and to
    /// the given services from now on, and starts the clock at the first main-scene load.
    RunReporter(engine::Engine& engine, RunClock& clock, EventSink sink, const ServiceContext& services);
    ~RunReporter();
    RunReporter(const RunReporter&) = delete;
    RunReporter& operator=(const RunReporter&) = delete;

    void ReportLog(engine::LogLevel level, std::string_view text);
    void ReportSound(std::string_view clip, bool loop);
    /// The `ui` event: what the screen's UI shows now.
    void ReportUi();
    /// Looks at the game after a frame and reports what changed.
    void ObserveAfterFrame();
    /// The closing event: where the run ended and what is stored; not passed to the sink.
    nlohmann::json Summary() const;

private:
    /// Wraps a callback left with engine objects that may outlive the reporter, so that it then does nothing.
    template <class Callback> auto WhileAlive(Callback callback) const;

    void Emit(nlohmann::json event);
    void SceneLoadStarted();
    void SubscribeToLander();
    void SubscribeToAdverts();
    void ReportSceneLoaded();
    void ReportPoints(const LevelManager& levels);
    void ReportAttemptEnd(const LevelManager& levels);
    void ReportFlightPhases(const LevelManager& levels);
    double Now() const;
    int LevelIndex() const;

    engine::Engine& m_Engine;
    RunClock& m_Clock;
    EventSink m_Sink;
    std::shared_ptr<const bool> m_Alive = std::make_shared<const bool>(true);
    engine::SubscriptionId m_SceneSubscription = engine::NoSubscription;
    engine::LogListenerId m_LogListener = engine::NoLogListener;
    engine::Ref<AdvertisingManager> m_Adverts;
    std::unique_ptr<ServiceEventReporter> m_ServiceEvents;
    bool m_SceneJustLoaded = false;
    float m_StartHeight = 0.0f;
    bool m_AttemptRunning = false;
    bool m_ProposalShown = false;
    bool m_ApproachReported = false;
    bool m_LandingPhaseReported = false;
    int m_LastPrintedPoints = 0;
    double m_LastPointTime = -1.0;
};

} // namespace game
