#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"

namespace game
{

/// Turns touches, the mouse and the arrow keys into press events: a press going on, a press just begun,
/// the press's angle around the screen centre and its movement since the last frame.
class InputHandler : public engine::ComponentOf<InputHandler>
{
public:
    InputHandler() { s_Instance = this; }
    InputHandler(const InputHandler& other) : ComponentOf(other) { s_Instance = this; }

    /// The most recently constructed input handler, or nullptr once it is gone.
    static InputHandler* Instance() { return s_Instance.Get(); }

    /// Movement of the press since the last frame, in screen widths on both axes.
    engine::Event<engine::Vec2> OnInputSwipe;
    /// Signed angle of the press around the screen centre in degrees; +90 to the right, 0 straight up.
    engine::Event<float> OnInputAngleSelected;
    /// A press began this frame: the frame time and whether it is on the left half.
    engine::Event<float, bool> OnInputJustPressed;
    /// A press goes on this frame: the frame time and whether it is on the left half.
    engine::Event<float, bool> OnInputIsPressed;

    bool InputIsPressed() const { return m_AlreadyPressed; }

    /// Signed angle in degrees from a direction to straight up, positive counter-clockwise.
    static float AngleToUp(engine::Vec2 direction);

protected:
    void OnFrame() override;

private:
    static inline engine::Ref<InputHandler> s_Instance;

    engine::Vec2 m_PressOrigin;
    bool m_AlreadyPressed = false;
};

} // namespace game
