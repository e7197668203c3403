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

    /// True when the size is positive and the buffer holds exactly width × height RGBA pixels.
    bool IsValid() const
    {
        return width > 0 && height > 0 &&
               pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    }
    /// Alpha of a pixel, x from the left and y from the top; the image must be valid.
    std::uint8_t Alpha(int x, int y) const
    {
        const std::size_t pixel =
            static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
        return pixels[pixel * 4 + 3];
    }
};

} // namespace engine
