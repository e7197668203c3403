#pragma once

#include "game/app/LaunchOptions.h"
#include "game/app/RunScript.h"

#include <vector>

namespace game
{

/// How a windowed run ended.
enum class WindowedResult
{
    Finished,
    BadInput,
    /// No display or no OpenGL: the caller falls back to a headless run.
    NoWindow,
};

/// Plays the game in a window: SDL input, OpenGL drawing, SDL_mixer sound. Scripts and the autopilot
/// work as in headless runs; with --capture the frame shown at --capture-at seconds is written as a PNG
/// and the run ends.
WindowedResult RunWindowed(const LaunchOptions& options, std::vector<ScriptLine> script);

/// Whether a display to open a window on is likely there (an X or Wayland display, or SDL's offscreen
/// driver asked for).
bool HasDisplay();

} // namespace game
