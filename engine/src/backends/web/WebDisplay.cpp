#include "engine/platform/Display.h"

namespace engine
{

bool HasDisplay()
{
    // The page's canvas is the window; a browser without WebGL 2 is told so by the page before the game
    // starts.
    return true;
}

} // namespace engine
