#include "engine/platform/FrameLoop.h"

#include <chrono>
#include <thread>

namespace engine
{

bool RunFrameLoop(std::function<FrameOutcome()> frame, std::function<void()> finished)
{
    // A paused game draws its still frame again now and then, not at the display's pace.
    constexpr std::chrono::milliseconds kIdleWait{50};
    for (FrameOutcome outcome = frame(); outcome != FrameOutcome::Stop; outcome = frame())
    {
        if (outcome == FrameOutcome::Idle)
            std::this_thread::sleep_for(kIdleWait);
    }
    finished();
    return true;
}

} // namespace engine
