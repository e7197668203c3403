#pragma once

#include <optional>
#include <vector>

namespace engine
{

/// Where rectangles go in one picture of many: on shelves stacked from the bottom, each as tall
/// as the rectangle that opened it, filled from the left. Pictures of a kind (the glyphs of one font
/// size, a screen's icons) are about as tall as each other, so shelves waste little.
class AtlasLayout
{
public:
    struct Spot
    {
        int x = 0;
        int y = 0;
    };

    AtlasLayout(int width, int height);

    /// The bottom-left corner of a free width x height rectangle, taken from now on; nothing when no
    /// shelf has room and no new one fits.
    std::optional<Spot> Place(int width, int height);
    /// Forgets every placed rectangle.
    void Clear();
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

private:
    struct Shelf
    {
        int y = 0;
        int height = 0;
        int usedWidth = 0;
    };

    int m_Width;
    int m_Height;
    int m_Top = 0;
    std::vector<Shelf> m_Shelves;
};

} // namespace engine
