#include "game/lander/InputHandler.h"

#include "engine/runtime/Engine.h"

#include <cmath>
#include <numbers>

namespace game
{

float InputHandler::AngleToUp(engine::Vec2 direction)
{
    // Rotating `direction` onto (0, 1): atan2 of the cross and dot products.
    const engine::Vec2 up{0.0f, 100.0f};
    const float cross = direction.x * up.y - direction.y * up.x;
    const float dot = direction.x * up.x + direction.y * up.y;
    return std::atan2(cross, dot) * 180.0f / std::numbers::pi_v<float>;
}

void InputHandler::OnFrame()
{
    const engine::InputState& input = GetEngine().Input();
    const bool leftKey = input.IsKeyHeld(engine::Key::Left);
    const bool rightKey = input.IsKeyHeld(engine::Key::Right);
    const bool pressed = input.TouchCount() > 0 || input.IsMouseButtonHeld() || leftKey || rightKey;
    const float width = static_cast<float>(input.ScreenWidth());
    const float height = static_cast<float>(input.ScreenHeight());

    engine::Vec2 press;
    if (input.TouchCount() > 0)
        press = input.Touches().front().position;
    if (input.IsMouseButtonHeld())
        press = input.MousePosition();
    if (leftKey || rightKey)
        press = {rightKey ? width : 0.0f, height * 0.25f};

    engine::Vec2 swipe;
    if (pressed)
    {
        const bool left = press.x - width * 0.5f < 0.0f;
        const float frameTime = GetEngine().GetTime().DeltaTime();
        OnInputIsPressed.Invoke(frameTime, left);
        if (!m_AlreadyPressed)
            OnInputJustPressed.Invoke(frameTime, left);
        if (OnInputAngleSelected.ListenerCount() > 0)
            OnInputAngleSelected.Invoke(AngleToUp(press - engine::Vec2{width * 0.5f, height * 0.5f}));
        if (!m_AlreadyPressed)
        {
            m_PressOrigin = press;
            m_AlreadyPressed = true;
        }
        swipe = press - m_PressOrigin;
        m_PressOrigin = press;
    }
    else
    {
        m_AlreadyPressed = false;
    }

    if (swipe.x == 0.0f && swipe.y == 0.0f)
        return;
    OnInputSwipe.Invoke({swipe.x / width, swipe.y / width});
}

} // namespace game
