#include "engine/render/AtlasLayout.h"

#include <cassert>

namespace engine
{

AtlasLayout::AtlasLayout(int width, int height) : m_Width(width), m_Height(height)
{
    assert(width > 0 && height > 0);
}

std::optional<AtlasLayout::Spot> AtlasLayout::Place(int width, int height)
{
    if (width <= 0 || height <= 0 || width > m_Width || height > m_Height)
        return std::nullopt;
    // The lowest shelf that takes the rectangle wastes the least height above it.
    Shelf* best = nullptr;
    for (Shelf& shelf : m_Shelves)
        if (shelf.height >= height && m_Width - shelf.usedWidth >= width &&
            (!best || shelf.height < best->height))
            best = &shelf;
    if (!best)
    {
        if (m_Height - m_Top < height)
            return std::nullopt;
        m_Shelves.push_back({m_Top, height, 0});
        m_Top += height;
        best = &m_Shelves.back();
    }
    const Spot spot{best->usedWidth, best->y};
    best->usedWidth += width;
    return spot;
}

void AtlasLayout::Clear()
{
    m_Top = 0;
    m_Shelves.clear();
}

} // namespace engine
