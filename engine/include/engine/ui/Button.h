#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace engine
{

/// A UI button on an element under a canvas. It is clicked by a mouse press and release, or a touch that
/// begins and ends, both over its element (or over an element inside it that catches pointers), and by
/// Enter while it has the focus; the arrow keys Up and Down and Tab move the focus between buttons. A
/// disabled or non-interactable button ignores all of them.
class Button final : public ComponentOf<Button>
{
public:
    Button() = default;
    /// Copies the settings and listeners, not a press in progress.
    Button(const Button& other);

    /// Raised on every click.
    Event<> OnClick;

    /// Whether the button answers clicks; a press in progress is dropped when it turns false.
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);

    /// Makes this the button that Enter clicks (one for the whole app); pressing a button focuses it too.
    void Focus();
    /// Whether Enter clicks this button.
    bool IsFocused() const;
    /// The focused button, or nullptr when none or it is gone.
    static Button* Focused();

    /// Whether a mouse button or a finger that went down on the button is still down.
    bool IsPressed() const { return !m_Presses.empty(); }
    /// Whether the mouse pointer was over the button in the last UI pass.
    bool IsHovered() const { return m_Hovered; }

    /// Clicks the button as the player would: raises OnClick when it is active, enabled and interactable.
    void Click();

protected:
    void OnDisable() override
    {
        m_Presses.clear();
        m_Hovered = false;
    }

private:
    friend class UiPass;

    /// A mouse or a finger that went down on the button.
    struct Pointer
    {
        bool isMouse = false;
        int touchId = 0;

        friend bool operator==(const Pointer&, const Pointer&) = default;
    };

    void Press(Pointer pointer);
    bool IsPressedBy(Pointer pointer) const;
    void Forget(Pointer pointer);

    bool m_Interactable = true;
    bool m_Hovered = false;
    std::vector<Pointer> m_Presses;
};

} // namespace engine
