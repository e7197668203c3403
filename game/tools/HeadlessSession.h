#pragma once

#include "engine/Engine.h"
#include "tools/Autopilot.h"
#include "tools/LaunchOptions.h"
#include "tools/RunScript.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <vector>

namespace game
{

/// Runs a started game with no window at a fixed frame time, drives it from a script and/or the
/// autopilot, and reports what happens as events (one JSON object each).
class HeadlessSession
{
public:
    using EventSink = std::function<void(const nlohmann::json& event)>;

    HeadlessSession(engine::Engine& engine, const LaunchOptions& options, std::vector<ScriptLine> script,
                    EventSink sink);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    /// Runs until the time is up, a script quits or the game asks to quit; ends with the summary event.
    void Run();

private:
    struct PendingAction
    {
        double at;
        ScriptAction action;
    };

    void Emit(nlohmann::json event);
    void OnSceneLoaded();
    void SubscribeToLander();
    void ObserveAfterFrame();
    void RunDueActions();
    void Apply(const ScriptAction& action);
    nlohmann::json Summary() const;
    double Now() const;
    int LevelIndex() const;

    engine::Engine& m_Engine;
    LaunchOptions m_Options;
    EventSink m_Sink;
    Autopilot m_Autopilot;
    std::vector<ScriptLine> m_WaitingForEvents;
    std::vector<PendingAction> m_Pending;
    engine::SubscriptionId m_SceneSubscription = engine::NoSubscription;
    std::uint64_t m_LogListener = 0;
    bool m_SceneJustLoaded = false;
    bool m_AttemptRunning = false;
    bool m_ProposalShown = false;
    bool m_QuitByScript = false;
    bool m_ReleaseEscape = false;
    int m_LastPrintedPoints = 0;
    double m_LastPointTime = -1.0;
};

} // namespace game
