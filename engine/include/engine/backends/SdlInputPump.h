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
    /// Set when the window lost the keyboard focus (true) or got it back (false); the last change wins.
    std::optional<bool> focusLost;
    /// A key, a mouse button, a finger or a gamepad button went down during these events.
    bool anyPress = false;
};

/// Reads SDL's events into the engine's input state once per frame: keys (Space, arrows, Escape as the
/// back key, Enter, Tab), the main mouse button and position, touch fingers with their phases, game
/// controllers (A is Space and Enter, B the back key, the pad's up and down move the UI focus), and the
/// window's quit, F11, focus and background requests. Positions are drawable pixels with y up from the
/// bottom-left corner. Needs SDL's video subsystem (the renderer starts it). Main thread only.
class SdlInputPump
{
public:
    SdlInputPump() = default;
    ~SdlInputPump();
    SdlInputPump(const SdlInputPump&) = delete;
    SdlInputPump& operator=(const SdlInputPump&) = delete;

    /// Starts SDL's game controller subsystem; until then the pump reads no gamepads. Opening it scans the
    /// system's input devices for a millisecond or more, so a window starts it once its first frame is out;
    /// controllers already plugged in arrive as added-device events then. Nothing after the first call.
    void StartControllers();

    WindowRequests Pump(InputState& input);

private:
    struct Finger
    {
        Vec2 position;
        Touch::Phase phase;
    };

    void PublishTouches(InputState& input);
    void ControllerButton(InputState& input, int button, bool down);

    bool m_ControllersAsked = false;
    bool m_ControllersStarted = false;

    std::map<long long, Finger> m_Fingers;
    int m_NextTouchId = 0;
    std::map<long long, int> m_TouchIds;
};

} // namespace engine
