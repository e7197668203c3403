#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRect.h"

#include <optional>

namespace engine
{

/// A UI element that draws on its canvas: a text or an image. Drawn while it is enabled and its object
/// is active.
class Graphic : public Component
{
public:
    /// The colour that tints the element; its alpha is the element's opacity.
    const Color& GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }

    /// What the element draws in its screen rectangle; none when it has nothing to show. canvasScale is
    /// the canvas's pixels per unit, pixelsPerUnit that scale times the local scales down to the element.
    /// The order is left to the caller.
    virtual std::optional<UiDrawItem> MakeDrawItem(const UiRect& rect, Vec2 pixelsPerUnit,
                                                   float canvasScale) = 0;
    /// Adds what the element draws to the list, by default its one MakeDrawItem; an element drawn in
    /// pieces adds several, in drawing order.
    virtual void AddDrawItems(const UiRect& rect, Vec2 pixelsPerUnit, float canvasScale, UiDrawList& items)
    {
        if (std::optional<UiDrawItem> item = MakeDrawItem(rect, pixelsPerUnit, canvasScale))
            items.Add(std::move(*item));
    }
    /// Whether a pointer over the element stops there, going to the button it belongs to if any,
    /// instead of to what lies beneath.
    virtual bool CatchesPointer() const = 0;

private:
    Color m_Color{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace engine
