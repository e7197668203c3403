#include "game/scenes/PlanetArt.h"

#include "engine/platform/Log.h"
#include "engine/render/PngFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace game
{
namespace
{
constexpr float kPi = 3.14159265f;

struct Rgb
{
    float r, g, b;
};

/// A body's ground in three tones, from the art direction's ground colours; craters for airless bodies,
/// dunes where wind or haze shapes the ground.
struct BodyLook
{
    std::string_view name;
    Rgb ground;
    Rgb light;
    Rgb shadow;
    bool craters;
};

constexpr std::array<BodyLook, 6> kBodies{{
    {"Moon", {0.55f, 0.55f, 0.58f}, {0.75f, 0.75f, 0.78f}, {0.25f, 0.26f, 0.3f}, true},
    {"Mars", {0.63f, 0.32f, 0.18f}, {0.8f, 0.48f, 0.3f}, {0.32f, 0.14f, 0.1f}, false},
    {"Venus", {0.42f, 0.29f, 0.12f}, {0.7f, 0.52f, 0.24f}, {0.2f, 0.13f, 0.06f}, false},
    {"Titan", {0.36f, 0.29f, 0.16f}, {0.62f, 0.46f, 0.2f}, {0.17f, 0.13f, 0.07f}, false},
    {"Mercury", {0.43f, 0.42f, 0.4f}, {0.62f, 0.6f, 0.57f}, {0.2f, 0.2f, 0.2f}, true},
    {"Asteroid", {0.29f, 0.29f, 0.32f}, {0.45f, 0.45f, 0.5f}, {0.13f, 0.13f, 0.15f}, true},
}};

const BodyLook& BodyOf(std::string_view name)
{
    const std::string_view body = name.substr(0, name.find('_'));
    for (const BodyLook& look : kBodies)
        if (look.name == body)
            return look;
    return kBodies.back();
}

std::uint32_t Scatter(std::uint32_t value)
{
    value ^= value >> 16;
    value *= 0x7feb352dU;
    value ^= value >> 15;
    value *= 0x846ca68bU;
    value ^= value >> 16;
    return value;
}

float Noise01(std::uint32_t seed)
{
    return static_cast<float>(Scatter(seed) & 0xffffU) / 65535.0f;
}

Rgb Mix(Rgb a, Rgb b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

class Canvas
{
public:
    Canvas(int width, int height) : m_Width(width), m_Height(height), m_Pixels(std::size_t(width * height)) {}

    Rgb& At(int x, int y)
    {
        x = ((x % m_Width) + m_Width) % m_Width;
        return m_Pixels[static_cast<std::size_t>(std::clamp(y, 0, m_Height - 1) * m_Width + x)];
    }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

    std::shared_ptr<const engine::Image> ToImage() const
    {
        auto image = std::make_shared<engine::Image>();
        image->width = m_Width;
        image->height = m_Height;
        image->pixels.reserve(m_Pixels.size() * 4);
        const auto channel = [](float v)
        { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        for (const Rgb& pixel : m_Pixels)
            image->pixels.insert(image->pixels.end(),
                                 {channel(pixel.r), channel(pixel.g), channel(pixel.b), 255});
        return image;
    }

private:
    int m_Width;
    int m_Height;
    std::vector<Rgb> m_Pixels;
};

// A rock face lit from above: light at the ridge, shadow at the foot, wavy strata across it.
std::shared_ptr<const engine::Image> MountainsPicture(const BodyLook& look)
{
    Canvas canvas(256, 128);
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
        {
            const float down = static_cast<float>(y) / static_cast<float>(canvas.Height() - 1);
            const float u = static_cast<float>(x) / static_cast<float>(canvas.Width());
            Rgb color = Mix(look.light, look.ground, std::min(1.0f, down * 2.0f));
            color = Mix(color, look.shadow, std::max(0.0f, down * 1.4f - 0.4f));
            const float strata =
                std::sin((down * 9.0f + 0.35f * std::sin(u * 2.0f * kPi * 3.0f)) * 2.0f * kPi);
            const float grain = Noise01(static_cast<std::uint32_t>(y * 256 + x)) - 0.5f;
            const float shade = 1.0f + 0.04f * strata + 0.06f * grain;
            canvas.At(x, y) = {color.r * shade, color.g * shade, color.b * shade};
        }
    return canvas.ToImage();
}

void Crater(Canvas& canvas, const BodyLook& look, float cx, float cy, float radius)
{
    for (int y = static_cast<int>(cy - radius * 0.5f) - 1; y <= static_cast<int>(cy + radius * 0.5f) + 1; ++y)
        for (int x = static_cast<int>(cx - radius) - 1; x <= static_cast<int>(cx + radius) + 1; ++x)
        {
            // Seen at a low angle, a crater is a flat ellipse: dark bowl, lit far rim.
            const float dx = (static_cast<float>(x) - cx) / radius;
            const float dy = (static_cast<float>(y) - cy) / (radius * 0.5f);
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > 1.0f)
                continue;
            Rgb& pixel = canvas.At(x, y);
            pixel = d > 0.75f && dy > 0.0f ? Mix(pixel, look.light, 0.6f)
                                           : Mix(pixel, look.shadow, 0.55f * (1.0f - d * d));
        }
}

// The ground strip: a lit lip at the top, then craters or dunes fading into the dark below.
std::shared_ptr<const engine::Image> SoilPicture(const BodyLook& look)
{
    // As tall as the soil strip is deep for one sideways repeat (2 : 1), so craters keep their shape.
    Canvas canvas(256, 512);
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
        {
            const float down = static_cast<float>(y) / static_cast<float>(canvas.Height() - 1);
            const float u = static_cast<float>(x) / static_cast<float>(canvas.Width());
            Rgb color =
                y < 5 ? look.light : Mix(look.ground, look.shadow, std::min(1.0f, down * 2.5f) * 0.8f);
            if (!look.craters)
            {
                const float dune =
                    std::sin((down * 5.0f + 0.25f * std::sin(u * 2.0f * kPi * 2.0f)) * 2.0f * kPi);
                color = Mix(color, dune > 0.0f ? look.light : look.shadow, 0.18f * std::abs(dune));
            }
            const float grain = Noise01(static_cast<std::uint32_t>(y * 977 + x * 131 + 7)) - 0.5f;
            canvas.At(x, y) = {color.r * (1.0f + 0.08f * grain), color.g * (1.0f + 0.08f * grain),
                               color.b * (1.0f + 0.08f * grain)};
        }
    if (look.craters)
        for (std::uint32_t i = 0; i < 40; ++i)
            Crater(canvas, look, Noise01(i * 3 + 1) * 256.0f, 12.0f + Noise01(i * 3 + 2) * 150.0f,
                   3.0f + Noise01(i * 3 + 3) * 10.0f);
    return canvas.ToImage();
}

std::shared_ptr<const engine::Image> FromFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    engine::Image image = engine::DecodePng(bytes);
    if (!image.IsValid())
        return nullptr;
    return std::make_shared<const engine::Image>(std::move(image));
}

std::shared_ptr<const engine::Image> Drawn(const std::string& name)
{
    const BodyLook& look = BodyOf(name);
    if (name.ends_with("_Soil"))
        return SoilPicture(look);
    if (!name.ends_with("_Mountains"))
        engine::Log::Warning("No picture named " + name + "; the mountains of its body stand in");
    return MountainsPicture(look);
}
} // namespace

engine::Texture PlanetTexture(const std::filesystem::path& assetsRoot, const std::string& name)
{
    // Pictures never change while the game runs; every attempt reloads the scene and asks again.
    static std::map<std::filesystem::path, std::shared_ptr<const engine::Image>> s_Pictures;
    const std::filesystem::path file = assetsRoot / "textures" / (name + ".png");
    std::shared_ptr<const engine::Image>& picture = s_Pictures[file];
    if (!picture)
    {
        std::error_code ignored;
        if (name.find_first_of("/\\.") == std::string::npos &&
            std::filesystem::is_regular_file(file, ignored))
            picture = FromFile(file);
        if (!picture)
            picture = Drawn(name);
    }
    return {picture, engine::TextureFilter::Bilinear, engine::TextureWrap::Repeat};
}

} // namespace game
