#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine
{

/// A picture in memory: 8-bit RGBA pixels, row by row from the top row.
struct Image
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    /// Set when the pixels were let go because the renderer holds its own copy of them: the size still
    /// holds and the picture can still be drawn, but there are no pixels to read.
    bool pixelsReleased = false;

    /// True when the size is positive and the buffer holds exactly width × height RGBA pixels.
    bool HasPixels() const
    {
        return width > 0 && height > 0 &&
               pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    }
    /// True when there is a picture to show: its pixels, or the renderer's copy of them.
    bool IsValid() const { return HasPixels() || (pixelsReleased && width > 0 && height > 0); }
    /// Alpha of a pixel, x from the left and y from the top; the image must have its pixels.
    std::uint8_t Alpha(int x, int y) const
    {
        const std::size_t pixel =
            static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
        return pixels[pixel * 4 + 3];
    }
};

} // namespace engine
