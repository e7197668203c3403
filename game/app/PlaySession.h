#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/platform/LogCapture.h"
#include "game/app/Autopilot.h"
#include "game/app/LaunchOptions.h"
#include "game/app/RunScript.h"
#include "game/app/ServiceEventReporter.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace game
{

class AdvertisingManager;
class LevelManager;

/// Runs a started game frame by frame (headless at a fixed frame time, or under the window loop), drives it
/// from a script and/or the autopilot, and reports what happens as events (one JSON object each).
class PlaySession
{
public:
    using EventSink = std::function<void(const nlohmann::json& event)>;

    /// The engine must outlive the session. The startup log holds the lines written while the game was
    /// started, before the session listened; they are reported first.
    /// With takeOverOutput (headless runs) the session silences stderr logging and replaces the engine's
    /// audio with a silent backend that reports each sound; a windowed run keeps both.
    PlaySession(engine::Engine& engine, const LaunchOptions& options, std::vector<ScriptLine> script,
                std::vector<engine::LogEntry> startupLog, EventSink sink, bool takeOverOutput = true);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    /// Runs until the time is up, a script quits or the game asks to quit; ends with the summary event.
    void Run();

    // The same run, one frame at a time, for a loop that also draws (the window).
    /// Reports the start-up log lines; call once before the first frame.
    void Start();
    /// Runs one frame of the given real duration with the script's and the autopilot's input; false once a
    /// script or the game asked to quit.
    bool StepFrame(double realSeconds);
    /// Reports the summary.
    void Finish();

private:
    struct PendingAction
    {
        double at;
        ScriptAction action;
    };

    /// Wraps a callback left with engine objects that may outlive the session, so that it then does nothing.
    template <class Callback> auto WhileAlive(Callback callback) const;

    void Emit(nlohmann::json event);
    void EmitLog(engine::LogLevel level, std::string_view text);
    void Schedule(double at, ScriptAction action);
    void SceneLoadStarted();
    void SubscribeToLander();
    void SubscribeToAdverts();
    void ReportSceneLoaded();
    void ObserveAfterFrame();
    void ReportPoints(const LevelManager& levels);
    void ReportAttemptEnd(const LevelManager& levels);
    void RunDueActions();
    void Apply(const ScriptAction& action);
    void SettleInputAfterFrame();
    nlohmann::json Summary() const;
    double Now() const;
    int LevelIndex() const;

    engine::Engine& m_Engine;
    LaunchOptions m_Options;
    bool m_TakeOverOutput;
    EventSink m_Sink;
    std::shared_ptr<const bool> m_Alive = std::make_shared<const bool>(true);
    Autopilot m_Autopilot;
    std::vector<engine::LogEntry> m_StartupLog;
    std::vector<ScriptLine> m_WaitingForEvents;
    std::vector<PendingAction> m_Pending; // ordered by time, equal times in script order
    engine::SubscriptionId m_SceneSubscription = engine::NoSubscription;
    engine::LogListenerId m_LogListener = engine::NoLogListener;
    engine::Ref<AdvertisingManager> m_Adverts;
    std::unique_ptr<ServiceEventReporter> m_ServiceEvents;
    bool m_SceneJustLoaded = false;
    float m_StartHeight = 0.0f;
    bool m_AttemptRunning = false;
    bool m_ProposalShown = false;
    bool m_QuitByScript = false;
    bool m_ReleaseEscape = false;
    int m_LastPrintedPoints = 0;
    double m_LastPointTime = -1.0;
};

} // namespace game
