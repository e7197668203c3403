#pragma once

#include "engine/math/Math.h"
#include "engine/ui/UiRect.h"

namespace engine
{

/// Where a UI element sits in its parent's rectangle. Anchors and pivot are fractions of a rectangle
/// (0,0 bottom-left, 1,1 top-right); positions and sizes are in canvas units.
struct RectLayout
{
    /// The corner of the parent rectangle that the element's bottom-left corner follows.
    Vec2 AnchorMin{0.5f, 0.5f};
    /// The corner of the parent rectangle that the element's top-right corner follows.
    Vec2 AnchorMax{0.5f, 0.5f};
    /// The element's own point that AnchoredPosition places; scaling happens about it too.
    Vec2 Pivot{0.5f, 0.5f};
    /// The pivot's offset from the anchor point (the anchors' rectangle at the pivot's fractions).
    Vec2 AnchoredPosition;
    /// The element's size minus the anchors' span: its size when both anchors coincide.
    Vec2 SizeDelta{100.0f, 100.0f};
};

/// The pixel rectangle of an element laid out in its parent's pixel rectangle, with pixelsPerUnit the
/// pixels per canvas unit on each axis. A negative size comes out mirrored back to a positive one.
UiRect LayoutRect(const RectLayout& layout, const UiRect& parent, Vec2 pixelsPerUnit);

/// A rectangle scaled about the point at the pivot's fractions; negative scales mirror it in place.
UiRect ScaleAboutPivot(const UiRect& rect, Vec2 pivot, Vec2 scale);

} // namespace engine
