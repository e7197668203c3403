#include "engine/input/InputState.h"

#include <algorithm>
#include <utility>

namespace engine
{

void InputState::BeginFrame()
{
    m_KeysPressed.fill(false);
    m_MousePressed = false;
    m_MouseReleased = false;
}

void InputState::SetKeyHeld(Key key, bool held)
{
    const std::size_t index = Index(key);
    if (held && !m_KeysHeld[index])
    {
        m_KeysPressed[index] = true;
    }
    m_KeysHeld[index] = held;
}

void InputState::SetMouseButton(bool held)
{
    if (held && !m_MouseHeld)
    {
        m_MousePressed = true;
    }
    if (!held && m_MouseHeld)
    {
        m_MouseReleased = true;
    }
    m_MouseHeld = held;
}

void InputState::SetMousePosition(Vec2 position)
{
    m_MousePosition = position;
}

void InputState::SetTouches(std::vector<Touch> touches)
{
    m_Touches = std::move(touches);
}

void InputState::SetScreenSize(int width, int height)
{
    m_ScreenWidth = std::max(1, width);
    m_ScreenHeight = std::max(1, height);
}

} // namespace engine
