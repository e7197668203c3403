#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine
{
class Button;
class UiImage;
} // namespace engine

namespace game
{

/// How a menu button looks as the player points at it, presses it or moves the focus onto it, and the
/// click it sounds.
class MenuButtonLook final : public engine::ComponentOf<MenuButtonLook>
{
public:
    // Tints of the button's picture, which carries its colour, so that another picture (the play button's
    // after an unlock) keeps its own colour in every state.
    static constexpr engine::Color Idle{0.5f, 0.5f, 0.5f, 0.85f};
    static constexpr engine::Color Hovered{0.7f, 0.7f, 0.7f, 0.9f};
    static constexpr engine::Color Pressed{1.0f, 1.0f, 1.0f, 1.0f};
    /// The focused button stands out, as a keyboard or gamepad player has no pointer to follow.
    static constexpr engine::Color Focused{0.85f, 0.85f, 0.85f, 0.95f};

    /// The colour of a button in the given state; pressed wins over focused, focused over hovered.
    static engine::Color ColorFor(bool pressed, bool focused, bool hovered);

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::UiImage> m_Image;
};

} // namespace game
