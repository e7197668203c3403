#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRect.h"

#include <vector>

namespace engine
{

/// The UI of each frame: lays out every canvas, fills the draw list in drawing order, then hands the
/// frame's mouse, touches and Enter to the buttons under them. Kept from frame to frame so that its lists
/// keep their room.
class UiPass
{
public:
    UiPass(const InputState& input, UiDrawList& drawList) : m_Input(input), m_DrawList(drawList) {}

    /// The canvases are the live ones in creation order; canvases inside another canvas are skipped.
    void Run(const std::vector<Canvas*>& canvases);
    /// Whether a live button stands topmost at this screen position, as the last pass laid the UI out.
    bool IsButtonAt(Vec2 position) const { return ButtonAt(position) != nullptr; }

private:
    /// An element that pointers stop at, in drawing order (the last on top).
    struct PointerTarget
    {
        UiRect rect;
        Ref<GameObject> object;
    };
    /// How an element is drawn: its scale and the opacity of its canvas.
    struct Placement
    {
        UiRect rect;
        Vec2 pixelsPerUnit;
        float canvasScale = 1.0f;
        float alpha = 1.0f;
    };

    void DrawCanvas(Canvas& canvas);
    void DrawElement(GameObject& element, const Placement& placement);
    /// Draws the element's graphics; true when one of them catches pointers.
    bool DrawGraphics(GameObject& element, const Placement& placement);
    static Placement ChildPlacement(const GameObject& child, const Placement& parent);

    void DispatchInput();
    void UpdateHover();
    /// Moves the focus by a step through the live buttons in drawing order, wrapping at the ends; with no
    /// live focus it lands on the first button.
    void MoveFocus(int step);
    void Press(Button::Pointer pointer, Vec2 position);
    void Release(Button::Pointer pointer, Vec2 position);
    void Forget(Button::Pointer pointer);
    Button* ButtonAt(Vec2 position) const;

    const InputState& m_Input;
    UiDrawList& m_DrawList;
    int m_NextOrder = 0;
    std::vector<PointerTarget> m_PointerTargets;
    std::vector<Ref<Button>> m_Buttons;
    std::vector<Ref<Button>> m_Clicked;
    std::vector<Canvas*> m_Roots;
};

} // namespace engine
