/*
 * Turns anchor-based layouts into screen rectangles. LayoutRect places a child inside its parent's
 * rectangle, and ScaleAboutPivot then resizes such a rectangle around a point of its own. Both
 * finish in Normalized, so their results have no negative size.
 */
#include "engine/ui/RectLayout.h"

namespace engine
{
namespace
{
float Lerp(float from, float to, float t)
{
    return from + (to - from) * t;
}

// Moves the origin to the opposite edge before flipping the sign, so the same area stays covered:
// x 10 with width -4 becomes x 6 with width 4.
UiRect Normalized(UiRect rect)
{
    if (rect.width < 0.0f)
    {
        rect.x += rect.width;
        rect.width = -rect.width;
    }
    if (rect.height < 0.0f)
    {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    return rect;
}
} // namespace

UiRect LayoutRect(const RectLayout& layout, const UiRect& parent, Vec2 pixelsPerUnit)
{
    const float anchorLeft = parent.x + parent.width * layout.AnchorMin.x;
    const float anchorRight = parent.x + parent.width * layout.AnchorMax.x;
    const float anchorBottom = parent.y + parent.height * layout.AnchorMin.y;
    const float anchorTop = parent.y + parent.height * layout.AnchorMax.y;

    // SizeDelta is added to the anchors' span. With a parent 200 wide at x 0, both anchors and the
    // pivot at 0.5, SizeDelta 50 and 2 pixels per unit, the width is 100, pivotX is 100 and the
    // left edge lands at 50.
    const float width = anchorRight - anchorLeft + layout.SizeDelta.x * pixelsPerUnit.x;
    const float height = anchorTop - anchorBottom + layout.SizeDelta.y * pixelsPerUnit.y;
    const float pivotX =
        Lerp(anchorLeft, anchorRight, layout.Pivot.x) + layout.AnchoredPosition.x * pixelsPerUnit.x;
    const float pivotY =
        Lerp(anchorBottom, anchorTop, layout.Pivot.y) + layout.AnchoredPosition.y * pixelsPerUnit.y;
    return Normalized({pivotX - width * layout.Pivot.x, pivotY - height * layout.Pivot.y, width, height});
}

UiRect ScaleAboutPivot(const UiRect& rect, Vec2 pivot, Vec2 scale)
{
    const float pivotX = rect.x + rect.width * pivot.x;
    const float pivotY = rect.y + rect.height * pivot.y;
    // A scale of -1 about the centre of a rectangle from 0 to 100 gives x 100 and width -100,
    // which Normalized turns back into 0 to 100.
    return Normalized({pivotX + (rect.x - pivotX) * scale.x, pivotY + (rect.y - pivotY) * scale.y,
                       rect.width * scale.x, rect.height * scale.y});
}

} // namespace engine
