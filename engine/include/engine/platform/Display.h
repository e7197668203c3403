#pragma once

namespace engine
{

/// Whether a display to open a window on is likely there: on the desktop an X or Wayland display, or
/// SDL's offscreen driver asked for; in the browser always (the page's canvas).
bool HasDisplay();

} // namespace engine
