#include "game/app/WindowedGame.h"

#include "engine/backends/GlRenderer.h"
#include "engine/backends/SdlInputPump.h"
#include "engine/backends/SdlMixerAudioBackend.h"
#include "engine/platform/FreedMemory.h"
#include "engine/platform/Log.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/ProcessClock.h"
#include "engine/render/PngFile.h"
#include "engine/time/FrameClock.h"
#include "game/app/AppPause.h"
#include "game/app/FrameStats.h"
#include "game/app/GameStartup.h"
#include "game/app/PausedOverlay.h"
#include "game/app/PlaySession.h"
#include "game/tools/ScreenshotRun.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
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

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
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
std::optional<ScreenshotRun> PrepareScreenshots(const LaunchOptions& options, engine::Engine& engine,
                                                engine::Renderer& renderer, bool& badInput)
{
    badInput = false;
    if (!options.screenshotSet)
        return std::nullopt;
    ScreenshotSettingsResult sizes = LoadScreenshotSettings(engine.GetAssets(), *options.screenshotSet);
    if (!sizes.error.empty())
    {
        std::cerr << "softland: " << sizes.error << "\n";
        badInput = true;
        return std::nullopt;
    }
    const std::filesystem::path root = options.screenshotsDirectory
                                           ? std::filesystem::path(*options.screenshotsDirectory)
                                           : engine.GetAssets().Root();
    return std::make_optional<ScreenshotRun>(engine, renderer, std::move(sizes.sizes), root / "Screenshots");
}
// While paused the game is not stepped: the last frame stays on screen under the overlay, and the press
// that resumes is swallowed, so it neither fires the engine nor clicks the button under it.
bool ShowPause(AppPause& pause, const engine::WindowRequests& requests, engine::Engine& engine,
               engine::Renderer& renderer, PausedOverlay& overlay, bool& overlayShown)
{
    if (!pause.IsPaused())
        return false;
    if (requests.anyPress && pause.PressSeen() && !pause.IsPaused())
    {
        engine.Input().BeginFrame();
        overlayShown = false;
        return true;
    }
    // No UI pass runs while paused, so the frame's list keeps the overlay once it is added.
    if (!overlayShown)
        overlay.AddTo(engine.Ui(), engine.Input().ScreenWidth(), engine.Input().ScreenHeight());
    overlayShown = true;
    renderer.Render(engine);
    // Nothing moves, so there is no need to draw at the display's pace.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return true;
}
} // namespace

bool HasDisplay()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::string_view(driver) == "offscreen")
        return true;
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

WindowedResult RunWindowed(const LaunchOptions& options, std::vector<ScriptLine> script)
{
    engine::GlRendererOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.fullscreen = options.fullscreen;
    // A capture must not wait for the display's refresh, and fixed frame times mean simulated time anyway.
    window.vsync = !options.capturePath && !options.screenshotSet && !options.frameTimeGiven;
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
    engine::Engine& engine = *started.engine;
    if (std::unique_ptr<engine::AudioBackend> audio = engine::CreateSdlMixerAudioBackend())
        engine.SetAudio(std::move(audio));

    bool badScreenshots = false;
    std::optional<ScreenshotRun> screenshots = PrepareScreenshots(options, engine, *renderer, badScreenshots);
    if (badScreenshots)
        return WindowedResult::BadInput;

    PlaySession session(
        engine, options, std::move(script), startupLog.Entries(), [](const nlohmann::json&) {},
        started.content->services);
    engine::SdlInputPump input;
    // The first frame lays the UI out for the screen it is drawn on, as every later frame does.
    const engine::PixelSize screen = renderer->ScreenSize();
    engine.Input().SetScreenSize(screen.width, screen.height);
    std::unique_ptr<engine::FrameClock> clock = MakeClock(options);
    const bool timeLimited = options.maxSecondsGiven;

    // What a scene load and the first drawing of its pictures freed goes back to the system once that
    // frame is out. The listener owns its flag, since it lives as long as the engine.
    const auto sceneLoaded = std::make_shared<bool>(false);
    engine.SceneLoaded().Subscribe([sceneLoaded](const engine::Scene&, engine::SceneLoadMode)
                                   { *sceneLoaded = true; });
    session.Start();
    AppPause pause;
    PausedOverlay pausedOverlay;
    bool overlayShown = false;
    bool appPaused = false;
    bool firstFramePresented = false;
    FrameStats frameStats;
    std::chrono::steady_clock::time_point lastPresented;
    while (true)
    {
        const engine::WindowRequests requests = input.Pump(engine.Input());
        if (requests.quit)
            break;
        if (requests.toggleFullscreen)
            renderer->SetFullscreen(!renderer->IsFullscreen());
        // Components hear it (analytics reports each return to the foreground); a window restored from
        // maximised was never away.
        if (requests.appPaused && *requests.appPaused != appPaused)
        {
            appPaused = *requests.appPaused;
            engine.SetAppPaused(appPaused);
            pause.BackgroundChanged(appPaused);
        }
        // Captures and timed runs stand for a player who keeps watching, so they never pause.
        if (requests.focusLost && !options.capturePath && !screenshots && !timeLimited)
            pause.FocusChanged(*requests.focusLost);
        if (ShowPause(pause, requests, engine, *renderer, pausedOverlay, overlayShown))
        {
            clock->NextFrameSeconds();
            continue;
        }
        const bool going = session.StepFrame(clock->NextFrameSeconds());
        const double now = session.Elapsed();
        if (options.capturePath && now + 1e-9 >= options.captureAt)
            return WriteCapture(*renderer, engine, *options.capturePath) ? WindowedResult::Finished
                                                                         : WindowedResult::BadInput;
        if (screenshots && screenshots->AfterFrame())
            return screenshots->Failed() ? WindowedResult::BadInput : WindowedResult::Finished;
        renderer->Render(engine);
        // Wall time from one frame shown to the next, whatever clock the game runs on.
        const auto presented = std::chrono::steady_clock::now();
        if (firstFramePresented)
            frameStats.Add(std::chrono::duration<double>(presented - lastPresented).count());
        lastPresented = presented;
        if (!firstFramePresented)
        {
            firstFramePresented = true;
            ReportFirstFrame();
        }
        if (std::exchange(*sceneLoaded, false))
            engine::ReturnFreedMemory();
        if (!going || (timeLimited && now >= options.maxSeconds))
            break;
    }
    session.Finish();
    if (options.frameStats)
        engine::Log::Info(FrameStats::Describe(frameStats.Summarise()));
    return WindowedResult::Finished;
}

} // namespace game
