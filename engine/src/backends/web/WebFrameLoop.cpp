#include "engine/platform/FrameLoop.h"
#include "engine/platform/Log.h"

#include <emscripten.h>

#include <exception>
#include <memory>
#include <string>

// The page hears how the run ended, so that it can say so instead of showing a frozen canvas.
EM_JS(void, softland_run_ended, (const char* error), {
    if (Module.onRunEnded)
        Module.onRunEnded(UTF8ToString(error));
});

// From SdlAudioHelpers.js: referencing it brings in the helpers that SDL's Web Audio code needs.
extern "C" void softland_sdl_audio_helpers();

namespace engine
{
namespace
{
// A paused game's still frame is drawn again this often instead of at the display's pace.
constexpr int kIdleMilliseconds = 50;

struct Loop
{
    std::function<FrameOutcome()> frame;
    std::function<void()> finished;
    bool idle = false;
};

void TellPage(const std::string& error)
{
    softland_run_ended(error.c_str());
}

void End(Loop* loop, const std::string& error)
{
    emscripten_cancel_main_loop();
    std::unique_ptr<Loop> owned(loop);
    try
    {
        owned->finished();
    }
    catch (const std::exception& exception)
    {
        Log::Error(std::string("internal error: ") + exception.what());
    }
    TellPage(error);
}

void RunOneFrame(void* argument)
{
    auto* loop = static_cast<Loop*>(argument);
    FrameOutcome outcome = FrameOutcome::Stop;
    try
    {
        outcome = loop->frame();
    }
    catch (const std::exception& exception)
    {
        Log::Error(std::string("internal error: ") + exception.what());
        End(loop, exception.what());
        return;
    }
    if (outcome == FrameOutcome::Stop)
    {
        End(loop, {});
        return;
    }
    const bool idle = outcome == FrameOutcome::Idle;
    if (idle != loop->idle)
    {
        loop->idle = idle;
        if (idle)
            emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, kIdleMilliseconds);
        else
            emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    }
}
} // namespace

bool RunFrameLoop(std::function<FrameOutcome()> frame, std::function<void()> finished)
{
    // A windowed run is what plays sound.
    softland_sdl_audio_helpers();
    auto* loop = new Loop{std::move(frame), std::move(finished)};
    // Not simulating an endless loop: main returns, the runtime stays, and the browser calls the frames.
    emscripten_set_main_loop_arg(RunOneFrame, loop, 0, false);
    return false;
}

} // namespace engine
