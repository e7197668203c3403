#include "engine/ui/Button.h"

#include "engine/core/Ref.h"

#include <algorithm>

namespace engine
{
namespace
{
// One keyboard, one focus; a handle, so a focus left by an earlier engine reads as none.
Ref<Button> s_Focused;
} // namespace

Button::Button(const Button& other)
    : ComponentOf<Button>(other), OnClick(other.OnClick), m_Interactable(other.m_Interactable)
{
}

void Button::SetInteractable(bool interactable)
{
    m_Interactable = interactable;
    if (!interactable)
        m_Presses.clear();
}

void Button::Focus()
{
    s_Focused = Ref<Button>(this);
}

bool Button::IsFocused() const
{
    return s_Focused.Get() == this;
}

Button* Button::Focused()
{
    return s_Focused.Get();
}

void Button::Click()
{
    if (m_Interactable && IsActiveAndEnabled())
        OnClick.Invoke();
}

void Button::Press(Pointer pointer)
{
    if (!m_Interactable || IsPressedBy(pointer))
        return;
    m_Presses.push_back(pointer);
    Focus();
}

bool Button::IsPressedBy(Pointer pointer) const
{
    return std::find(m_Presses.begin(), m_Presses.end(), pointer) != m_Presses.end();
}

void Button::Forget(Pointer pointer)
{
    std::erase(m_Presses, pointer);
}

} // namespace engine
