#include "game/scenes/PlaceholderArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace game::PlaceholderArt
{
namespace
{
std::uint8_t Channel(float value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

engine::Image Blank(int width, int height)
{
    engine::Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    return image;
}

void Put(engine::Image& image, int x, int y, engine::Color color, float coverage = 1.0f)
{
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + x) * 4;
    image.pixels[at + 0] = Channel(color.r);
    image.pixels[at + 1] = Channel(color.g);
    image.pixels[at + 2] = Channel(color.b);
    image.pixels[at + 3] = Channel(color.a * coverage);
}

void FillRectangle(engine::Image& image, int left, int top, int right, int bottom, engine::Color color)
{
    for (int y = std::max(0, top); y < std::min(image.height, bottom); ++y)
        for (int x = std::max(0, left); x < std::min(image.width, right); ++x)
            Put(image, x, y, color);
}
} // namespace

std::shared_ptr<const engine::Image> Disc(int diameter, engine::Color color)
{
    engine::Image image = Blank(diameter, diameter);
    const float radius = static_cast<float>(diameter) * 0.5f;
    for (int y = 0; y < diameter; ++y)
        for (int x = 0; x < diameter; ++x)
        {
            const float dx = static_cast<float>(x) + 0.5f - radius;
            const float dy = static_cast<float>(y) + 0.5f - radius;
            const float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            if (coverage > 0.0f)
                Put(image, x, y, color, coverage);
        }
    return std::make_shared<const engine::Image>(std::move(image));
}

std::shared_ptr<const engine::Image> Rectangle(int width, int height, engine::Color color)
{
    engine::Image image = Blank(width, height);
    FillRectangle(image, 0, 0, width, height, color);
    return std::make_shared<const engine::Image>(std::move(image));
}

std::shared_ptr<const engine::Image> Lander(int width, int height)
{
    engine::Image image = Blank(width, height);
    const engine::Color body{0.85f, 0.85f, 0.9f, 1.0f};
    const engine::Color window{0.2f, 0.45f, 0.9f, 1.0f};
    const engine::Color legs{0.6f, 0.6f, 0.65f, 1.0f};
    FillRectangle(image, width / 5, height / 8, width - width / 5, height * 5 / 8, body);
    FillRectangle(image, width * 2 / 5, height / 4, width * 3 / 5, height * 2 / 5, window);
    FillRectangle(image, width / 10, height * 5 / 8, width / 4, height, legs);
    FillRectangle(image, width - width / 4, height * 5 / 8, width - width / 10, height, legs);
    return std::make_shared<const engine::Image>(std::move(image));
}

} // namespace game::PlaceholderArt
