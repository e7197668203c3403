#include "game/app/PlaySession.h"

#include <chrono>
#include <thread>
#include <utility>

namespace game
{

PlaySession::PlaySession(engine::Engine& engine, const LaunchOptions& options, std::vector<ScriptLine> script,
                         std::vector<engine::LogEntry> startupLog, EventSink sink,
                         const ServiceContext& services)
    : m_Engine(engine), m_Options(options), m_Sink(std::move(sink)),
      m_Autopilot(options.autopilotSkill, options.seed), m_StartupLog(std::move(startupLog)), m_Clock(engine),
      m_Script(engine, m_Clock, std::move(script)),
      m_Reporter(
          engine, m_Clock, [this](const nlohmann::json& event) { Report(event); }, services)
{
}

void PlaySession::Report(const nlohmann::json& event)
{
    m_Sink(event);
    m_Script.EventReported(event["event"].get_ref<const std::string&>());
}

void PlaySession::ReportSound(std::string_view clip, bool loop)
{
    m_Reporter.ReportSound(clip, loop);
}

void PlaySession::Run()
{
    Start();
    const double frame = m_Options.frameSeconds;
    // Half a frame of slack: the last frame that starts before the limit still runs.
    const auto wallStart = std::chrono::steady_clock::now();
    while (Elapsed() + frame * 0.5 < m_Options.maxSeconds && StepFrame(frame))
    {
        if (m_LoadAtTheNetworksPace && !m_Clock.Started())
            std::this_thread::sleep_until(wallStart + std::chrono::duration<double>(m_Clock.SinceLaunch()));
    }
    Finish();
}

double PlaySession::Elapsed() const
{
    return m_Clock.Started() ? m_Clock.Now() : m_Clock.SinceLaunch();
}

void PlaySession::Start()
{
    for (const engine::LogEntry& entry : m_StartupLog)
        m_Reporter.ReportLog(entry.level, entry.text);
    m_StartupLog.clear();
}

bool PlaySession::StepFrame(double realSeconds)
{
    if (m_Script.QuitRequested() || m_Engine.QuitRequested())
        return false;
    // The script and the autopilot start with the main scene.
    if (m_Clock.Started())
    {
        m_Script.RunDueActions();
        if (m_Script.QuitRequested())
            return false;
        if (m_Options.autopilot)
            m_Autopilot.Update(m_Engine);
    }
    m_Clock.BeginFrame();
    m_Engine.RunFrame(realSeconds);
    m_Script.SettleInputAfterFrame();
    m_Reporter.ObserveAfterFrame();
    if (m_Script.TakeUiSnapshotRequest())
        m_Reporter.ReportUi();
    return !m_Script.QuitRequested() && !m_Engine.QuitRequested();
}

void PlaySession::Finish()
{
    m_Sink(m_Reporter.Summary());
}

} // namespace game
