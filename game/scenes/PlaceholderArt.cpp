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
// Draws a disc over what is there, soft at the edge.
void BlendDisc(engine::Image& image, float centreX, float centreY, float radius, engine::Color color)
{
    for (int y = std::max(0, static_cast<int>(centreY - radius - 1.0f));
         y < std::min(image.height, static_cast<int>(centreY + radius + 2.0f)); ++y)
        for (int x = std::max(0, static_cast<int>(centreX - radius - 1.0f));
             x < std::min(image.width, static_cast<int>(centreX + radius + 2.0f)); ++x)
        {
            const float dx = static_cast<float>(x) + 0.5f - centreX;
            const float dy = static_cast<float>(y) + 0.5f - centreY;
            const float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f) * color.a;
            if (coverage <= 0.0f)
                continue;
            const std::size_t at =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + x) * 4;
            const float below = static_cast<float>(image.pixels[at + 3]) / 255.0f;
            const auto mix = [&](std::size_t channel, float value)
            {
                const float old = static_cast<float>(image.pixels[at + channel]) / 255.0f;
                image.pixels[at + channel] = Channel(value * coverage + old * (1.0f - coverage));
            };
            mix(0, color.r);
            mix(1, color.g);
            mix(2, color.b);
            image.pixels[at + 3] = Channel(coverage + below * (1.0f - coverage));
        }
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

std::shared_ptr<const engine::Image> LandingPad(int width, int height, int lightSpacing)
{
    engine::Image image = Blank(width, height);
    FillRectangle(image, 0, 0, width, height, {0.07f, 0.1f, 0.2f, 1.0f});
    FillRectangle(image, 0, 0, width, std::max(1, height / 6), {0.22f, 0.9f, 0.55f, 1.0f});
    FillRectangle(image, 0, height - std::max(1, height / 8), width, height, {0.23f, 0.29f, 0.48f, 1.0f});
    const float lightRadius = static_cast<float>(height) * 0.2f;
    for (int x = lightSpacing / 2; x < width; x += std::max(1, lightSpacing))
    {
        BlendDisc(image, static_cast<float>(x), static_cast<float>(height) * 0.5f, lightRadius * 1.8f,
                  {1.0f, 0.69f, 0.13f, 0.35f});
        BlendDisc(image, static_cast<float>(x), static_cast<float>(height) * 0.5f, lightRadius,
                  {1.0f, 0.85f, 0.5f, 1.0f});
    }
    return std::make_shared<const engine::Image>(std::move(image));
}

} // namespace game::PlaceholderArt
