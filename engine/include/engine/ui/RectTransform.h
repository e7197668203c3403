#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiRect.h"

namespace engine
{

/// The rectangle of a UI element under a canvas: its layout fields, and the pixel rectangle the last UI
/// pass gave it. The object's local scale (x, y) scales the element and its children about the pivot;
/// its local rotation about z turns
/// the element's own picture about the pivot (a dial's needle), not its children or its rectangle.
class RectTransform final : public ComponentOf<RectTransform>, public RectLayout
{
public:
    /// The screen rectangle in pixels from the last UI pass; empty until the element was laid out.
    const UiRect& ScreenRect() const { return m_ScreenRect; }

private:
    friend class UiPass;

    UiRect m_ScreenRect;
};

/// Gives the object a rectangle of the given size pinned at one point of its parent: anchor and pivot at
/// the same fraction of the parent's rectangle, moved by `position` from there.
inline RectTransform& AddPinnedRect(GameObject& object, Vec2 anchor, Vec2 position, Vec2 size)
{
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.AnchorMin = anchor;
    rect.AnchorMax = anchor;
    rect.Pivot = anchor;
    rect.AnchoredPosition = position;
    rect.SizeDelta = size;
    return rect;
}

} // namespace engine
