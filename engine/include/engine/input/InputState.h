#pragma once

#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/math/Math.h"

#include <array>
#include <vector>

namespace engine
{

/// The input of the current frame: filled by a backend (or a test script), read by the game.
///
/// The engine calls BeginFrame at the start of each frame, then the backend sets what it saw;
/// a press or release is remembered for the rest of that frame even if the key or button has
/// already changed back, so a tap shorter than a frame is not lost.
class InputState
{
public:
    /// Forgets the per-frame pressed and released flags; held state, touches and positions stay.
    void BeginFrame();

    /// Sets whether a key is down; going down marks it pressed this frame.
    void SetKeyHeld(Key key, bool held);
    /// Sets whether the main mouse button is down; a change marks it pressed or released this frame.
    void SetMouseButton(bool held);
    /// Sets the mouse position in pixels, y up from the bottom-left corner.
    void SetMousePosition(Vec2 position);
    /// Replaces the touches of this frame.
    void SetTouches(std::vector<Touch> touches);
    /// Sets the screen size in pixels; each side is at least 1 so callers may divide by it.
    void SetScreenSize(int width, int height);

    /// Whether the key is down.
    bool IsKeyHeld(Key key) const { return m_KeysHeld[Index(key)]; }
    /// Whether the key went down this frame.
    bool WasKeyPressed(Key key) const { return m_KeysPressed[Index(key)]; }
    /// Whether the main mouse button is down.
    bool IsMouseButtonHeld() const { return m_MouseHeld; }
    /// Whether the main mouse button went down this frame.
    bool WasMouseButtonPressed() const { return m_MousePressed; }
    /// Whether the main mouse button went up this frame.
    bool WasMouseButtonReleased() const { return m_MouseReleased; }
    /// The mouse position in pixels, y up from the bottom-left corner.
    Vec2 MousePosition() const { return m_MousePosition; }
    /// How many touches this frame has.
    int TouchCount() const { return static_cast<int>(m_Touches.size()); }
    /// The touches of this frame.
    const std::vector<Touch>& Touches() const { return m_Touches; }
    /// The screen width in pixels.
    int ScreenWidth() const { return m_ScreenWidth; }
    /// The screen height in pixels.
    int ScreenHeight() const { return m_ScreenHeight; }

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    std::array<bool, KeyCount> m_KeysHeld{};
    std::array<bool, KeyCount> m_KeysPressed{};
    bool m_MouseHeld = false;
    bool m_MousePressed = false;
    bool m_MouseReleased = false;
    Vec2 m_MousePosition;
    std::vector<Touch> m_Touches;
    int m_ScreenWidth = 1080;
    int m_ScreenHeight = 1920;
};

} // namespace engine
