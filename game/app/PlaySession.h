#pragma once

#include "engine/platform/LogCapture.h"
#include "engine/runtime/Engine.h"
#include "game/app/Autopilot.h"
#include "game/app/LaunchOptions.h"
#include "game/app/RunClock.h"
#include "game/app/RunReporter.h"
#include "game/app/RunScript.h"
#include "game/app/ScriptPlayer.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string_view>
#include <vector>

namespace game
{

/// Runs a started game frame by frame (headless at a fixed frame time, or under the window loop), drives it
/// from a script and/or the autopilot, and reports what happens as events (one JSON object each). Script
/// lines that wait for an event see every reported event, in the order it is reported.
class PlaySession
{
public:
    using EventSink = RunReporter::EventSink;

    /// The engine must outlive the session. The startup log holds the lines written while the game was
    /// started, before the session listened; they are reported first. Log lines also reach stderr and sound
    /// the speakers unless a HeadlessOutput holds them. What the services do is reported from `services`.
    PlaySession(engine::Engine& engine, const LaunchOptions& options, std::vector<ScriptLine> script,
                std::vector<engine::LogEntry> startupLog, EventSink sink, const ServiceContext& services);
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    /// Runs until the time is up, a script quits or the game asks to quit; ends with the summary event.
    void Run();
    /// Makes Run keep the loading sequence to the wall clock: the loader waits a limited time for the
    /// network's first answers, and a simulated clock would pass that limit in a moment.
    void LoadAtTheNetworksPace() { m_LoadAtTheNetworksPace = true; }

    // The same run, one frame at a time, for a loop that also draws (the window).
    /// Reports the start-up log lines; call once before the first frame.
    void Start();
    /// Runs one frame of the given real duration with the script's and the autopilot's input; false once a
    /// script or the game asked to quit.
    bool StepFrame(double realSeconds);
    /// Reports the summary.
    void Finish();
    /// Seconds of the run's clock, which events, scripts and time limits count in; before the main scene
    /// first came in (the loading sequence), seconds since the engine started.
    double Elapsed() const;

    /// Reports a sound the game played, for a run that hears its sounds through a silent backend.
    void ReportSound(std::string_view clip, bool loop);

private:
    void Report(const nlohmann::json& event);

    engine::Engine& m_Engine;
    LaunchOptions m_Options;
    EventSink m_Sink;
    Autopilot m_Autopilot;
    std::vector<engine::LogEntry> m_StartupLog;
    RunClock m_Clock;
    // Before the reporter, whose events it hears: it must outlive it.
    ScriptPlayer m_Script;
    RunReporter m_Reporter;
    bool m_LoadAtTheNetworksPace = false;
};

} // namespace game
