#pragma once

#include <functional>

namespace engine
{

/// What one frame of a windowed run asks of the loop that drives it.
enum class FrameOutcome
{
    /// Run the next frame at the display's pace.
    Continue,
    /// Nothing moves (the game is paused): the next frame may come later.
    Idle,
    /// The run is over: no more frames.
    Stop,
};

/// Drives a windowed run: calls `frame` until it answers Stop, then `finished` once. On the desktop this
/// blocks until then. In the browser the page must keep answering events, so it returns at once and the
/// browser's frame callback runs the frames: everything the run uses must be owned by the two functions.
/// Returns whether the loop has already ended.
bool RunFrameLoop(std::function<FrameOutcome()> frame, std::function<void()> finished);

} // namespace engine
