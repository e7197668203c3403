#include "game/app/WindowedGame.h"

#include "engine/backends/GlRenderer.h"
#include "engine/backends/SdlInputPump.h"
#include "engine/backends/SdlMixerAudioBackend.h"
#include "engine/platform/Display.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/FreedMemory.h"
#include "engine/platform/Log.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/ProcessClock.h"
#include "engine/render/PngFile.h"
#include "engine/time/FrameClock.h"
#include "game/app/AppPause.h"
#include "game/app/FrameStats.h"
#include "game/app/GameStartup.h"
#include "game/app/JsonLine.h"
#include "game/app/PausedOverlay.h"
#include "game/app/PlaySession.h"
#include "game/app/SoundReportingAudio.h"
#include "game/tools/ScreenshotRun.h"

#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace game
{
namespace
{
// How long a player waits for the first picture; scripts/measure reads this line.
void ReportFirstFrame()
{
    if (const std::optional<double> seconds = engine::SecondsSinceProcessStart())
        engine::Log::Info("First frame presented " + std::to_string(std::lround(*seconds * 1000.0)) +
                          " ms after the process started");
}

std::unique_ptr<engine::FrameClock> MakeClock(const LaunchOptions& options)
{
    if (options.frameTimeGiven)
        return std::make_unique<engine::FixedFrameClock>(options.frameSeconds);
    return std::make_unique<engine::SteadyFrameClock>();
}

bool WriteCapture(engine::Renderer& renderer, engine::Engine& engine, const std::string& path)
{
    const engine::Image picture = renderer.Capture(engine, 1);
    if (!picture.IsValid() || !engine::WritePngFile(path, engine::EncodePng(picture)))
    {
        std::cerr << "softland: could not write the capture " << path << "\n";
        return false;
    }
    return true;
}

// Screenshots land in Screenshots/ of the shipped-files folder, or of the folder the command line names.
// False when the set cannot be used.
bool PrepareScreenshots(const LaunchOptions& options, engine::Engine& engine, engine::Renderer& renderer,
                        std::optional<ScreenshotRun>& screenshots)
{
    if (!options.screenshotSet)
        return true;
    ScreenshotSettingsResult sizes = LoadScreenshotSettings(engine.GetAssets(), *options.screenshotSet);
    if (!sizes.error.empty())
    {
        std::cerr << "softland: " << sizes.error << "\n";
        return false;
    }
    const std::filesystem::path root = options.screenshotsDirectory
                                           ? std::filesystem::path(*options.screenshotsDirectory)
                                           : engine.GetAssets().Root();
    screenshots.emplace(engine, renderer, std::move(sizes.sizes), root / "Screenshots");
    return true;
}

// One windowed run, frame by frame: the platform's frame loop drives it (a blocking loop on the desktop, the
// browser's frame callback in a page), so everything the run uses lives here rather than on a stack.
class WindowedRun
{
public:
    WindowedRun(const LaunchOptions& options, std::unique_ptr<engine::GlRenderer> renderer,
                StartedGame started, std::vector<ScriptLine> script, std::vector<engine::LogEntry> startupLog)
        : m_Options(options), m_Renderer(std::move(renderer)), m_Started(std::move(started)),
          m_Engine(*m_Started.engine),
          m_Session(m_Engine, m_Options, std::move(script), std::move(startupLog), EventSink(options),
                    m_Started.content->services),
          m_Clock(MakeClock(options)), m_TimeLimited(options.maxSecondsGiven)
    {
    }

    /// Prepares the screenshots; false (and BadInput) when their settings are wrong.
    bool Prepare()
    {
        if (!PrepareScreenshots(m_Options, m_Engine, *m_Renderer, m_Screenshots))
        {
            m_Result = WindowedResult::BadInput;
            return false;
        }
        // The first frame lays the UI out for the screen it is drawn on, as every later frame does.
        const engine::PixelSize screen = m_Renderer->ScreenSize();
        m_Engine.Input().SetScreenSize(screen.width, screen.height);
        // What a scene load and the first drawing of its pictures freed goes back to the system once that
        // frame is out. The listener owns its flag, since it lives as long as the engine.
        m_Engine.SceneLoaded().Subscribe([loaded = m_SceneLoaded](const engine::Scene&, engine::SceneLoadMode)
                                         { *loaded = true; });
        m_Session.Start();
        return true;
    }

    engine::FrameOutcome Frame()
    {
        const engine::WindowRequests requests = m_Input.Pump(m_Engine.Input());
        if (requests.quit)
            return engine::FrameOutcome::Stop;
        if (requests.toggleFullscreen)
            m_Renderer->SetFullscreen(!m_Renderer->IsFullscreen());
        // Components hear it (analytics reports each return to the foreground); a window restored from
        // maximised was never away.
        if (requests.appPaused && *requests.appPaused != m_AppPaused)
        {
            m_AppPaused = *requests.appPaused;
            m_Engine.SetAppPaused(m_AppPaused);
            m_Pause.BackgroundChanged(m_AppPaused);
        }
        // Captures and timed runs stand for a player who keeps watching, so they never pause.
        if (requests.focusLost && !m_Options.capturePath && !m_Screenshots && !m_TimeLimited)
            m_Pause.FocusChanged(*requests.focusLost);
        if (m_Pause.IsPaused())
            return ShowPause(requests);
        // The loading screen's sharp pictures replace its drafts in the frame after the first.
        m_SharpLoadingPictures.HandTo(m_Engine.Pictures());
        const bool going = m_Session.StepFrame(m_Clock->NextFrameSeconds());
        const double now = m_Session.Elapsed();
        if (m_Options.capturePath && now + 1e-9 >= m_Options.captureAt)
        {
            m_Result = WriteCapture(*m_Renderer, m_Engine, *m_Options.capturePath) ? WindowedResult::Finished
                                                                                   : WindowedResult::BadInput;
            m_SessionFinishes = false;
            return engine::FrameOutcome::Stop;
        }
        if (m_Screenshots && m_Screenshots->AfterFrame())
        {
            m_Result = m_Screenshots->Failed() ? WindowedResult::BadInput : WindowedResult::Finished;
            m_SessionFinishes = false;
            return engine::FrameOutcome::Stop;
        }
        m_Renderer->Render(m_Engine);
        // Wall time from one frame shown to the next, whatever clock the game runs on.
        const auto presented = std::chrono::steady_clock::now();
        if (m_FirstFramePresented)
            m_FrameStats.Add(std::chrono::duration<double>(presented - m_LastPresented).count());
        m_LastPresented = presented;
        if (!m_FirstFramePresented)
        {
            m_FirstFramePresented = true;
            ReportFirstFrame();
            m_SharpLoadingPictures = PrefetchSharpLoadingPictures(m_Options);
            StartSound();
            m_Input.StartControllers();
        }
        if (std::exchange(*m_SceneLoaded, false))
            engine::ReturnFreedMemory();
        if (!going || (m_TimeLimited && now >= m_Options.maxSeconds))
            return engine::FrameOutcome::Stop;
        return engine::FrameOutcome::Continue;
    }

    void Finish()
    {
        if (m_SessionFinishes)
            m_Session.Finish();
        if (m_Options.frameStats)
            engine::Log::Info(FrameStats::Describe(m_FrameStats.Summarise()));
        std::cout.flush();
    }

    WindowedResult Result() const { return m_Result; }

private:
    // The mixer and the libraries it loads would delay the first frame, which plays nothing (the loader
    // scene has no sound source): they start right after it.
    void StartSound()
    {
        std::unique_ptr<engine::AudioBackend> audio = engine::CreateSdlMixerAudioBackend();
        if (audio && m_Options.printEvents)
            audio = std::make_unique<SoundReportingAudio>(
                std::move(audio),
                [this](std::string_view clip, bool loop) { m_Session.ReportSound(clip, loop); }, m_Alive);
        if (audio)
            m_Engine.SetAudio(std::move(audio));
    }

    static PlaySession::EventSink EventSink(const LaunchOptions& options)
    {
        if (!options.printEvents)
            return [](const nlohmann::json&) {};
        // One line each, out at once: in a page every line becomes one console message.
        return [](const nlohmann::json& event)
        {
            PrintJsonLine(std::cout, event);
            std::cout.flush();
        };
    }

    // While paused the game is not stepped: the last frame stays on screen under the overlay, and the press
    // that resumes is swallowed, so it neither fires the engine nor clicks the button under it.
    engine::FrameOutcome ShowPause(const engine::WindowRequests& requests)
    {
        m_Clock->NextFrameSeconds();
        if (requests.anyPress && m_Pause.PressSeen() && !m_Pause.IsPaused())
        {
            m_Engine.Input().BeginFrame();
            m_OverlayShown = false;
            return engine::FrameOutcome::Continue;
        }
        // No UI pass runs while paused, so the frame's list keeps the overlay once it is added.
        if (!m_OverlayShown)
            m_PausedOverlay.AddTo(m_Engine.Ui(), m_Engine.Input().ScreenWidth(),
                                  m_Engine.Input().ScreenHeight());
        m_OverlayShown = true;
        m_Renderer->Render(m_Engine);
        // Nothing moves, so there is no need to draw at the display's pace.
        return engine::FrameOutcome::Idle;
    }

    const LaunchOptions m_Options;
    std::unique_ptr<engine::GlRenderer> m_Renderer;
    StartedGame m_Started;
    engine::Engine& m_Engine;
    PlaySession m_Session;
    engine::SdlInputPump m_Input;
    std::unique_ptr<engine::FrameClock> m_Clock;
    std::optional<ScreenshotRun> m_Screenshots;
    engine::PicturePrefetch m_SharpLoadingPictures;
    const bool m_TimeLimited;
    std::shared_ptr<bool> m_SceneLoaded = std::make_shared<bool>(false);
    // The engine's audio outlives the run's session; its sound reports stop with the run.
    std::shared_ptr<const bool> m_Alive = std::make_shared<const bool>(true);
    AppPause m_Pause;
    PausedOverlay m_PausedOverlay;
    bool m_OverlayShown = false;
    bool m_AppPaused = false;
    bool m_FirstFramePresented = false;
    FrameStats m_FrameStats;
    std::chrono::steady_clock::time_point m_LastPresented;
    // A capture or a screenshot run ends where it stands, as it always has.
    bool m_SessionFinishes = true;
    WindowedResult m_Result = WindowedResult::Finished;
};
} // namespace

bool HasDisplay()
{
    return engine::HasDisplay();
}

WindowedResult RunWindowed(const LaunchOptions& options, std::vector<ScriptLine> script)
{
    engine::GlRendererOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.fullscreen = options.fullscreen;
    // A capture must not wait for the display's refresh, and fixed frame times mean simulated time anyway.
    window.vsync = !options.capturePath && !options.screenshotSet && !options.frameTimeGiven;
    // Loading the driver keeps one core busy for tens of milliseconds, and decoding beside it slowed it
    // by about as much as it saved (both fault in fresh pages of the one address space): the first frame's
    // pictures are decoded while the window and its context open instead.
    engine::GlRenderer::LoadDriver();
    engine::PicturePrefetch loadingPictures = PrefetchLoadingPictures(options);
    std::unique_ptr<engine::GlRenderer> renderer = engine::GlRenderer::Create(window);
    if (!renderer)
        return WindowedResult::NoWindow;

    engine::LogCapture startupLog(false);
    StartedGame started = StartGame(options);
    if (!started.error.empty())
    {
        std::cerr << "softland: " << started.error << "\n";
        return WindowedResult::BadInput;
    }
    loadingPictures.HandTo(started.engine->Pictures());
    auto run = std::make_shared<WindowedRun>(options, std::move(renderer), std::move(started),
                                             std::move(script), startupLog.Entries());
    if (!run->Prepare())
        return run->Result();
    engine::RunFrameLoop([run] { return run->Frame(); }, [run] { run->Finish(); });
    return run->Result();
}

} // namespace game
