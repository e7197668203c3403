#pragma once

#include "engine/geometry/Image.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine
{

/// One rectangle of the UI to draw this frame.
struct UiDrawItem
{
    /// Screen rectangle in pixels, origin at the bottom-left corner.
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    /// The picture stretched over the rectangle; nullptr draws a solid rectangle.
    std::shared_ptr<const Image> image;
    /// Multiplies the picture's pixels (or is the solid colour).
    Color color;
    /// Items are drawn from the lowest order to the highest.
    int order = 0;
    /// Turns the rectangle counter-clockwise by this many degrees about the centre, in screen pixels.
    float rotationDegrees = 0.0f;
    Vec2 rotationCenter;
};

/// The UI's rectangles of the current frame, filled by the UI pass and read by the renderer.
class UiDrawList
{
public:
    /// Forgets every item.
    void Clear() { m_Items.clear(); }
    /// Adds an item.
    void Add(UiDrawItem item) { m_Items.push_back(std::move(item)); }
    /// An item added this frame, to finish it after its graphic made it.
    UiDrawItem& At(std::size_t index) { return m_Items[index]; }
    /// The items in the order they were added.
    const std::vector<UiDrawItem>& Items() const { return m_Items; }

private:
    std::vector<UiDrawItem> m_Items;
};

} // namespace engine
