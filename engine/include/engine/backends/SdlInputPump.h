#pragma once

#include "engine/input/InputState.h"

#include <map>
#include <optional>

namespace engine
{

/// What the window asked for while the events were read.
struct WindowRequests
{
    bool quit = false;
    bool toggleFullscreen = false;
    /// Set when the app went to the background (true: a phone's home button, a minimised window) or came
    /// back (false) during these events; the last change wins.
    std::optional<bool> appPaused;
};

/// Reads SDL's events into the engine's input state once per frame: keys (Space, arrows, Escape as the
/// back key, Enter), the main mouse button and position, touch fingers with their phases, and the window's
/// quit, F11 and background requests. Positions are drawable pixels with y up from the bottom-left corner.
/// Needs SDL's video subsystem (the renderer starts it). Main thread only.
class SdlInputPump
{
public:
    WindowRequests Pump(InputState& input);

private:
    struct Finger
    {
        Vec2 position;
        Touch::Phase phase;
    };

    void PublishTouches(InputState& input);

    std::map<long long, Finger> m_Fingers;
    int m_NextTouchId = 0;
    std::map<long long, int> m_TouchIds;
};

} // namespace engine
