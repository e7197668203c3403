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

// A fixed scatter of numbers for star positions, the same on every start.
std::uint32_t Scatter(std::uint32_t value)
{
    value ^= value >> 16;
    value *= 0x7feb352dU;
    value ^= value >> 15;
    value *= 0x846ca68bU;
    value ^= value >> 16;
    return value;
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

std::shared_ptr<const engine::Image> LoadingBackground(int width, int height)
{
    engine::Image image = Blank(width, height);
    const engine::Color top{0.01f, 0.01f, 0.05f, 1.0f};
    const engine::Color horizon{0.08f, 0.06f, 0.22f, 1.0f};
    for (int y = 0; y < height; ++y)
    {
        const float t = static_cast<float>(y) / static_cast<float>(std::max(1, height - 1));
        const engine::Color sky{top.r + (horizon.r - top.r) * t, top.g + (horizon.g - top.g) * t,
                                top.b + (horizon.b - top.b) * t, 1.0f};
        for (int x = 0; x < width; ++x)
            Put(image, x, y, sky);
    }
    const int stars = width * height / 900;
    for (int i = 0; i < stars; ++i)
    {
        const std::uint32_t seed = Scatter(static_cast<std::uint32_t>(i) * 2654435761U + 1U);
        const float x = static_cast<float>(seed % static_cast<std::uint32_t>(width));
        const float y = static_cast<float>((seed >> 12) % static_cast<std::uint32_t>(height));
        const float brightness = 0.5f + static_cast<float>((seed >> 24) & 0x7f) / 255.0f;
        BlendDisc(image, x, y, 0.6f + static_cast<float>(seed & 3) * 0.25f,
                  {brightness, brightness, std::min(1.0f, brightness + 0.1f), 1.0f});
    }
    // The planet's rim fills the bottom, as seen from a lander coming down.
    const float rimRadius = static_cast<float>(width) * 1.4f;
    const float rimCentreY = static_cast<float>(height) * 0.86f + rimRadius;
    const float centreX = static_cast<float>(width) * 0.5f;
    BlendDisc(image, centreX, rimCentreY, rimRadius + 6.0f, {0.35f, 0.45f, 0.9f, 0.35f});
    BlendDisc(image, centreX, rimCentreY, rimRadius, {0.42f, 0.36f, 0.33f, 1.0f});
    BlendDisc(image, centreX - width * 0.2f, rimCentreY - rimRadius + height * 0.05f, width * 0.06f,
              {0.33f, 0.28f, 0.26f, 1.0f});
    return std::make_shared<const engine::Image>(std::move(image));
}

std::shared_ptr<const engine::Image> LoadingLogo(int size)
{
    engine::Image image = Blank(size, size);
    const float s = static_cast<float>(size);
    // A ringed planet in the lower half; the ring's back arc is drawn before the planet hides it.
    const float planetX = s * 0.5f;
    const float planetY = s * 0.68f;
    const float planetRadius = s * 0.25f;
    for (int i = 0; i < 720; ++i)
    {
        const float angle = static_cast<float>(i) * 3.14159265f / 360.0f;
        BlendDisc(image, planetX + std::cos(angle) * s * 0.44f, planetY + std::sin(angle) * s * 0.09f,
                  s * 0.012f, {0.95f, 0.75f, 0.35f, 1.0f});
    }
    BlendDisc(image, planetX, planetY, planetRadius, {0.25f, 0.55f, 0.85f, 1.0f});
    BlendDisc(image, planetX - s * 0.07f, planetY - s * 0.07f, planetRadius * 0.45f,
              {0.45f, 0.75f, 0.95f, 0.6f});
    for (int i = 0; i < 360; ++i)
    {
        const float angle = static_cast<float>(i) * 3.14159265f / 360.0f;
        BlendDisc(image, planetX + std::cos(angle) * s * 0.44f, planetY + std::sin(angle) * s * 0.09f,
                  s * 0.012f, {0.95f, 0.75f, 0.35f, 1.0f});
    }
    // The lander above it, its flame pointing down at the planet.
    const int bodyLeft = size * 2 / 5;
    const int bodyRight = size * 3 / 5;
    const int bodyTop = size / 10;
    const int bodyBottom = size * 3 / 10;
    BlendDisc(image, s * 0.5f, s * 0.37f, s * 0.05f, {1.0f, 0.55f, 0.1f, 1.0f});
    BlendDisc(image, s * 0.5f, s * 0.35f, s * 0.03f, {1.0f, 0.9f, 0.4f, 1.0f});
    FillRectangle(image, bodyLeft, bodyTop, bodyRight, bodyBottom, {0.88f, 0.88f, 0.92f, 1.0f});
    FillRectangle(image, size * 9 / 20, size * 3 / 20, size * 11 / 20, size * 9 / 40,
                  {0.2f, 0.45f, 0.9f, 1.0f});
    FillRectangle(image, bodyLeft - size / 20, bodyBottom, bodyLeft, bodyBottom + size / 20,
                  {0.6f, 0.6f, 0.65f, 1.0f});
    FillRectangle(image, bodyRight, bodyBottom, bodyRight + size / 20, bodyBottom + size / 20,
                  {0.6f, 0.6f, 0.65f, 1.0f});
    return std::make_shared<const engine::Image>(std::move(image));
}

} // namespace game::PlaceholderArt
