#include "engine/ui/UiPass.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
bool IsInsideAnotherCanvas(const Canvas& canvas)
{
    const GameObject* parent = canvas.Owner().Parent();
    return parent && parent->GetComponentInParent<Canvas>();
}

float CanvasAlpha(const Canvas& canvas)
{
    return std::isfinite(canvas.Alpha) ? std::clamp(canvas.Alpha, 0.0f, 1.0f) : 1.0f;
}

/// A picture turns with its element's rotation about z, about the pivot of its rectangle.
void TurnByLocalRotation(const GameObject& element, const UiRect& rect, UiDrawItem& item)
{
    const Quat rotation = element.GetTransform().LocalRotation();
    if (rotation == Quat::Identity())
        return;
    const auto* rectTransform = element.GetComponent<RectTransform>();
    const Vec2 pivot = rectTransform ? rectTransform->Pivot : Vec2{0.5f, 0.5f};
    item.rotationDegrees = rotation.ToEuler().z;
    item.rotationCenter = {rect.x + rect.width * pivot.x, rect.y + rect.height * pivot.y};
}

/// The first live button on the element or above it.
Button* OwningButton(GameObject* element)
{
    for (GameObject* object = element; object; object = object->Parent())
        if (Button* button = object->GetComponent<Button>(); button && button->IsActiveAndEnabled())
            return button;
    return nullptr;
}
} // namespace

void UiPass::Run(const std::vector<Canvas*>& canvases)
{
    m_DrawList.Clear();
    m_NextOrder = 0;
    m_PointerTargets.clear();
    m_Buttons.clear();
    m_Clicked.clear();
    m_Roots.clear();
    std::copy_if(canvases.begin(), canvases.end(), std::back_inserter(m_Roots),
                 [](const Canvas* canvas) { return !IsInsideAnotherCanvas(*canvas); });
    // An insertion sort: stable, and unlike std::stable_sort it needs no buffer every frame.
    for (std::size_t i = 1; i < m_Roots.size(); ++i)
        for (std::size_t j = i; j > 0 && m_Roots[j]->SortingOrder < m_Roots[j - 1]->SortingOrder; --j)
            std::swap(m_Roots[j], m_Roots[j - 1]);
    for (Canvas* canvas : m_Roots)
        DrawCanvas(*canvas);
    DispatchInput();
}

void UiPass::DrawCanvas(Canvas& canvas)
{
    const float scale = canvas.ScaleFactor(m_Input.ScreenWidth(), m_Input.ScreenHeight());
    const UiRect screen{0.0f, 0.0f, static_cast<float>(m_Input.ScreenWidth()),
                        static_cast<float>(m_Input.ScreenHeight())};
    DrawElement(canvas.Owner(), {screen, {scale, scale}, scale, CanvasAlpha(canvas)});
}

void UiPass::DrawElement(GameObject& element, const Placement& placement)
{
    if (auto* rectTransform = element.GetComponent<RectTransform>())
        rectTransform->m_ScreenRect = placement.rect;
    bool catchesPointer = DrawGraphics(element, placement);
    if (Button* button = element.GetComponent<Button>(); button && button->IsActiveAndEnabled())
    {
        m_Buttons.emplace_back(button);
        catchesPointer = true;
    }
    if (catchesPointer)
        m_PointerTargets.push_back({placement.rect, Ref<GameObject>(element)});
    for (const auto& child : element.Children())
        if (child->ActiveSelf() && !child->IsPendingRemoval())
            DrawElement(*child, ChildPlacement(*child, placement));
}

bool UiPass::DrawGraphics(GameObject& element, const Placement& placement)
{
    bool catchesPointer = false;
    // Walked in place: collecting the graphics into a list would allocate for every element every frame.
    for (const auto& component : element.Components())
    {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic || !graphic->IsActiveAndEnabled())
            continue;
        catchesPointer = catchesPointer || graphic->CatchesPointer();
        // Invisible elements are not drawn at all, so a hidden text is not even rendered.
        if (!(graphic->GetColor().a * placement.alpha > 0.0f))
            continue;
        const std::size_t first = m_DrawList.Items().size();
        graphic->AddDrawItems(placement.rect, placement.pixelsPerUnit, placement.canvasScale, m_DrawList);
        for (std::size_t index = first; index < m_DrawList.Items().size(); ++index)
        {
            UiDrawItem& item = m_DrawList.At(index);
            item.color.a *= placement.alpha;
            TurnByLocalRotation(element, placement.rect, item);
            item.order = m_NextOrder++;
        }
    }
    return catchesPointer;
}

UiPass::Placement UiPass::ChildPlacement(const GameObject& child, const Placement& parent)
{
    const Vec3 localScale = child.GetTransform().LocalScale();
    const Vec2 scale{localScale.x, localScale.y};
    Placement placement = parent;
    placement.pixelsPerUnit = {parent.pixelsPerUnit.x * scale.x, parent.pixelsPerUnit.y * scale.y};
    // An element without a rectangle of its own covers its parent's, as a plain grouping object should.
    const auto* rectTransform = child.GetComponent<RectTransform>();
    const Vec2 pivot = rectTransform ? rectTransform->Pivot : Vec2{0.5f, 0.5f};
    const UiRect laidOut =
        rectTransform ? LayoutRect(*rectTransform, parent.rect, parent.pixelsPerUnit) : parent.rect;
    placement.rect = ScaleAboutPivot(laidOut, pivot, scale);
    return placement;
}

void UiPass::UpdateHover()
{
    Button* hovered = ButtonAt(m_Input.MousePosition());
    for (const Ref<Button>& ref : m_Buttons)
        if (Button* button = ref.Get())
            button->m_Hovered = button == hovered;
}

void UiPass::MoveFocus(int step)
{
    if (m_Buttons.empty())
        return;
    const int count = static_cast<int>(m_Buttons.size());
    const auto focused = std::find(m_Buttons.begin(), m_Buttons.end(), Ref<Button>(Button::Focused()));
    int next = 0;
    if (Button::Focused() && focused != m_Buttons.end())
        next = (static_cast<int>(focused - m_Buttons.begin()) + step + count) % count;
    if (Button* button = m_Buttons[static_cast<std::size_t>(next)].Get())
        button->Focus();
}

void UiPass::DispatchInput()
{
    UpdateHover();
    if (m_Input.WasKeyPressed(Key::Down) || m_Input.WasKeyPressed(Key::Tab))
        MoveFocus(1);
    if (m_Input.WasKeyPressed(Key::Up))
        MoveFocus(-1);

    const Button::Pointer mouse{true, 0};
    const Vec2 mousePosition = m_Input.MousePosition();
    const bool pressed = m_Input.WasMouseButtonPressed();
    const bool released = m_Input.WasMouseButtonReleased();
    // Both in one frame: a quick tap, unless the button ended the frame held, which means it was let go
    // and pressed again.
    if (pressed && released && m_Input.IsMouseButtonHeld())
    {
        Release(mouse, mousePosition);
        Press(mouse, mousePosition);
    }
    else
    {
        if (pressed)
            Press(mouse, mousePosition);
        if (released)
            Release(mouse, mousePosition);
    }

    for (const Touch& touch : m_Input.Touches())
    {
        const Button::Pointer finger{false, touch.id};
        if (touch.phase == Touch::Phase::Began)
            Press(finger, touch.position);
        else if (touch.phase == Touch::Phase::Ended)
            Release(finger, touch.position);
        else if (touch.phase == Touch::Phase::Canceled)
            Forget(finger);
    }

    if (m_Input.WasKeyPressed(Key::Enter))
        if (Button* focused = Button::Focused();
            focused && std::find(m_Buttons.begin(), m_Buttons.end(), Ref<Button>(focused)) != m_Buttons.end())
            m_Clicked.emplace_back(focused);

    // Listeners run last, on a settled UI: they may switch elements, load scenes or remove objects.
    for (const Ref<Button>& clicked : m_Clicked)
        if (Button* button = clicked.Get())
            button->Click();
}

void UiPass::Press(Button::Pointer pointer, Vec2 position)
{
    if (Button* button = ButtonAt(position))
        button->Press(pointer);
}

void UiPass::Release(Button::Pointer pointer, Vec2 position)
{
    Button* button = ButtonAt(position);
    if (button && button->IsPressedBy(pointer))
        m_Clicked.emplace_back(button);
    Forget(pointer);
}

void UiPass::Forget(Button::Pointer pointer)
{
    for (const Ref<Button>& ref : m_Buttons)
        if (Button* button = ref.Get())
            button->Forget(pointer);
}

Button* UiPass::ButtonAt(Vec2 position) const
{
    // The topmost element under the pointer takes it, even one that belongs to no button.
    for (auto target = m_PointerTargets.rbegin(); target != m_PointerTargets.rend(); ++target)
        if (target->rect.Contains(position))
            return OwningButton(target->object.Get());
    return nullptr;
}

} // namespace engine
