#include "game/scenes/WorldArt.h"

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/render/PngFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace game
{
namespace
{
using engine::Color;
using engine::Vec2;

constexpr float kPi = 3.14159265f;

Color Hex(std::uint32_t rgb, float alpha = 1.0f)
{
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

Color Shade(Color c, float factor)
{
    return {std::clamp(c.r * factor, 0.0f, 1.0f), std::clamp(c.g * factor, 0.0f, 1.0f),
            std::clamp(c.b * factor, 0.0f, 1.0f), c.a};
}

/// A picture being drawn: shapes blended over each other, antialiased by 4×4 samples per pixel.
class Painter
{
public:
    Painter(int width, int height) : m_Width(width), m_Height(height)
    {
        m_Image.width = width;
        m_Image.height = height;
        m_Image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    }

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

    /// Fills a polygon (pixel coordinates from the top left) with a colour that may vary over it.
    template <class ColorAt> void Polygon(const std::vector<Vec2>& points, ColorAt colorAt)
    {
        Fill([&](float x, float y) { return Inside(points, x, y); }, colorAt);
    }
    void Polygon(const std::vector<Vec2>& points, Color color)
    {
        Polygon(points, [color](float, float) { return color; });
    }
    void Disc(float cx, float cy, float radius, Color color)
    {
        Fill([=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; },
             [color](float, float) { return color; });
    }
    void Rect(float left, float top, float right, float bottom, Color color)
    {
        Polygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}}, color);
    }

    std::shared_ptr<const engine::Image> Finish() { return std::make_shared<const engine::Image>(m_Image); }

private:
    static bool Inside(const std::vector<Vec2>& points, float x, float y)
    {
        bool inside = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        {
            const Vec2 a = points[i];
            const Vec2 b = points[j];
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside;
    }

    template <class Covers, class ColorAt> void Fill(Covers covers, ColorAt colorAt)
    {
        constexpr int kSamples = 4;
        for (int py = 0; py < m_Height; ++py)
            for (int px = 0; px < m_Width; ++px)
            {
                int hits = 0;
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx)
                        hits += covers(static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples,
                                       static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples);
                if (hits == 0)
                    continue;
                const float fx = static_cast<float>(px) + 0.5f;
                const float fy = static_cast<float>(py) + 0.5f;
                Blend(px, py, colorAt(fx, fy), static_cast<float>(hits) / (kSamples * kSamples));
            }
    }

    void Blend(int x, int y, Color color, float coverage)
    {
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Width) + x) * 4;
        const float alpha = color.a * coverage;
        const float below = static_cast<float>(m_Image.pixels[at + 3]) / 255.0f;
        const float out = alpha + below * (1.0f - alpha);
        const float source[3] = {color.r, color.g, color.b};
        for (std::size_t c = 0; c < 3; ++c)
        {
            const float old = static_cast<float>(m_Image.pixels[at + c]) / 255.0f;
            const float mixed = out > 0.0f ? (source[c] * alpha + old * below * (1.0f - alpha)) / out : 0.0f;
            m_Image.pixels[at + c] = static_cast<std::uint8_t>(std::clamp(mixed, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
        m_Image.pixels[at + 3] = static_cast<std::uint8_t>(std::clamp(out, 0.0f, 1.0f) * 255.0f + 0.5f);
    }

    int m_Width;
    int m_Height;
    engine::Image m_Image;
};

/// Light from the upper left: brighter there, darker toward the lower right.
auto LitFrom(Color base, float cx, float cy, float radius)
{
    return [=](float x, float y)
    {
        const float along = ((cx - x) + (cy - y)) / (radius * 1.41f);
        return Shade(base, 1.0f + 0.35f * std::clamp(along, -1.0f, 1.0f));
    };
}

std::vector<Vec2> LumpyOutline(engine::Random& random, float cx, float cy, float rx, float ry, int corners,
                               float roughness)
{
    std::vector<Vec2> points;
    for (int i = 0; i < corners; ++i)
    {
        const float angle =
            2.0f * kPi * (static_cast<float>(i) + random.Range(-0.25f, 0.25f)) / static_cast<float>(corners);
        const float reach = random.Range(1.0f - roughness, 1.0f);
        points.push_back({cx + std::cos(angle) * rx * reach, cy + std::sin(angle) * ry * reach});
    }
    return points;
}

void Craters(Painter& painter, engine::Random& random, Color base, float cx, float cy, float radius,
             int count)
{
    for (int i = 0; i < count; ++i)
    {
        const float angle = random.Range(0.0f, 2.0f * kPi);
        const float distance = random.Range(0.0f, radius * 0.55f);
        const float size = random.Range(radius * 0.08f, radius * 0.2f);
        const float x = cx + std::cos(angle) * distance;
        const float y = cy + std::sin(angle) * distance;
        painter.Disc(x - size * 0.15f, y - size * 0.15f, size, Shade(base, 1.25f));
        painter.Disc(x, y, size * 0.85f, Shade(base, 0.7f));
    }
}

std::shared_ptr<const engine::Image> Rock(Color base, std::uint64_t seed, int corners, int craters)
{
    engine::Random random(seed);
    Painter painter(96, 96);
    const float c = 48.0f;
    painter.Polygon(LumpyOutline(random, c, c, 44.0f, 40.0f, corners, 0.22f), LitFrom(base, c, c, 44.0f));
    Craters(painter, random, base, c, c + 2.0f, 40.0f, craters);
    return painter.Finish();
}

std::shared_ptr<const engine::Image> GroundRock(Color base, std::uint64_t seed)
{
    engine::Random random(seed);
    Painter painter(96, 64);
    std::vector<Vec2> points{{4.0f, 63.0f}};
    for (int i = 0; i <= 8; ++i)
    {
        const float angle = kPi * (1.0f - static_cast<float>(i) / 8.0f);
        const float reach = random.Range(0.8f, 1.0f);
        points.push_back({48.0f + std::cos(angle) * 44.0f * reach, 63.0f - std::sin(angle) * 58.0f * reach});
    }
    points.push_back({92.0f, 63.0f});
    painter.Polygon(points, LitFrom(base, 48.0f, 40.0f, 44.0f));
    Craters(painter, random, base, 48.0f, 42.0f, 30.0f, 2);
    return painter.Finish();
}

std::shared_ptr<const engine::Image> IceBlock(std::uint64_t seed)
{
    engine::Random random(seed);
    Painter painter(96, 96);
    const Color ice = Hex(0xBFE6F2);
    std::vector<Vec2> outline = LumpyOutline(random, 48.0f, 48.0f, 44.0f, 42.0f, 6, 0.1f);
    painter.Polygon(outline, LitFrom(ice, 48.0f, 48.0f, 44.0f));
    // Facets: a paler face toward the light.
    painter.Polygon({outline[3], outline[4], {48.0f, 48.0f}}, Hex(0xF2F5FF, 0.55f));
    painter.Polygon({outline[0], outline[1], {48.0f, 48.0f}}, Hex(0x4CC9F0, 0.35f));
    return painter.Finish();
}

void SolarPanel(Painter& painter, float left, float top, float right, float bottom)
{
    painter.Rect(left, top, right, bottom, Hex(0x2D4C8A));
    const float cell = (right - left) / 4.0f;
    for (int i = 1; i < 4; ++i)
        painter.Rect(left + cell * static_cast<float>(i) - 0.6f, top,
                     left + cell * static_cast<float>(i) + 0.6f, bottom, Hex(0x4CC9F0, 0.8f));
    painter.Rect(left, (top + bottom) * 0.5f - 0.6f, right, (top + bottom) * 0.5f + 0.6f,
                 Hex(0x4CC9F0, 0.8f));
}

std::shared_ptr<const engine::Image> Satellite(Color body)
{
    Painter painter(128, 64);
    painter.Rect(8.0f, 30.0f, 120.0f, 34.0f, Hex(0x8C8C94));
    SolarPanel(painter, 4.0f, 18.0f, 44.0f, 46.0f);
    SolarPanel(painter, 84.0f, 18.0f, 124.0f, 46.0f);
    painter.Rect(50.0f, 16.0f, 78.0f, 48.0f, LitFrom(body, 64.0f, 32.0f, 16.0f)(58.0f, 24.0f));
    painter.Rect(52.0f, 18.0f, 76.0f, 22.0f, Shade(body, 1.3f));
    painter.Disc(64.0f, 10.0f, 8.0f, Hex(0xF2F5FF));
    painter.Rect(62.0f, 10.0f, 66.0f, 18.0f, Hex(0xF2F5FF));
    painter.Disc(64.0f, 32.0f, 3.0f, Hex(0xFF4D4D));
    return painter.Finish();
}

std::shared_ptr<const engine::Image> Debris(std::uint64_t seed)
{
    engine::Random random(seed);
    Painter painter(96, 64);
    // A torn panel: a straight edge where it was mounted, a jagged one where it broke.
    std::vector<Vec2> outline{{6.0f, 8.0f}, {60.0f, 6.0f}};
    for (int i = 0; i < 5; ++i)
        outline.push_back({random.Range(62.0f, 90.0f), 8.0f + 10.0f * static_cast<float>(i + 1)});
    outline.push_back({52.0f, 58.0f});
    outline.push_back({8.0f, 56.0f});
    painter.Polygon(outline, Hex(0x2D4C8A));
    for (int i = 1; i < 4; ++i)
        painter.Rect(6.0f + 16.0f * static_cast<float>(i), 8.0f, 7.2f + 16.0f * static_cast<float>(i), 56.0f,
                     Hex(0x4CC9F0, 0.7f));
    painter.Rect(2.0f, 4.0f, 10.0f, 60.0f, Hex(0xC9A23A));
    return painter.Finish();
}

std::shared_ptr<const engine::Image> Cloud(Color color, std::uint64_t seed)
{
    engine::Random random(seed);
    Painter painter(128, 80);
    for (int i = 0; i < 9; ++i)
    {
        const float x = random.Range(30.0f, 98.0f);
        const float y = random.Range(30.0f, 50.0f);
        painter.Disc(x, y, random.Range(16.0f, 26.0f), Color{color.r, color.g, color.b, 0.45f});
    }
    painter.Disc(64.0f, 42.0f, 22.0f, Shade(color, 1.15f));
    return painter.Finish();
}

std::shared_ptr<const engine::Image> HeatShield(Color color)
{
    Painter painter(96, 48);
    std::vector<Vec2> dish;
    for (int i = 0; i <= 12; ++i)
    {
        const float angle = kPi * static_cast<float>(i) / 12.0f;
        dish.push_back({48.0f + std::cos(angle) * 44.0f, 10.0f + std::sin(angle) * 32.0f});
    }
    painter.Polygon(dish, LitFrom(color, 48.0f, 20.0f, 40.0f));
    painter.Rect(4.0f, 8.0f, 92.0f, 13.0f, Hex(0xFFB020));
    return painter.Finish();
}

const std::map<std::string, std::shared_ptr<const engine::Image> (*)(), std::less<>>& Recipes()
{
    static const std::map<std::string, std::shared_ptr<const engine::Image> (*)(), std::less<>> recipes{
        {"Moon_Rock_A", [] { return Rock(Hex(0x8C8C94), 11, 9, 3); }},
        {"Moon_Rock_B", [] { return Rock(Hex(0x7A7A84), 12, 11, 4); }},
        {"Moon_Boulder", [] { return Rock(Hex(0x9A9AA2), 13, 13, 5); }},
        {"Moon_GroundRock_A", [] { return GroundRock(Hex(0x8C8C94), 14); }},
        {"Moon_GroundRock_B", [] { return GroundRock(Hex(0x6E6A66), 15); }},
        {"Moon_Satellite", [] { return Satellite(Hex(0xC9A23A)); }},
        {"Moon_Debris", [] { return Debris(16); }},
        {"Moon_HeatShield", [] { return HeatShield(Hex(0x6E6A66)); }},
        {"Mars_Rock_A", [] { return Rock(Hex(0xA0522D), 21, 9, 2); }},
        {"Mars_Rock_B", [] { return Rock(Hex(0x8A4A2C), 22, 10, 3); }},
        {"Mars_GroundRock_A", [] { return GroundRock(Hex(0xA0522D), 23); }},
        {"Mars_GroundRock_B", [] { return GroundRock(Hex(0xC46A3A), 24); }},
        {"Mars_DustCloud", [] { return Cloud(Hex(0xC88755), 25); }},
        {"Mars_Satellite", [] { return Satellite(Hex(0xD7D7DF)); }},
        {"Mars_Debris", [] { return Debris(26); }},
        {"Mars_HeatShield", [] { return HeatShield(Hex(0x8A4A2C)); }},
        {"Haze_Cloud_A", [] { return Cloud(Hex(0xD9A441), 31); }},
        {"Haze_Cloud_B", [] { return Cloud(Hex(0xC8892E), 32); }},
        {"Haze_IceBlock", [] { return IceBlock(33); }},
        {"Haze_Rock", [] { return Rock(Hex(0x6B4A1E), 34, 10, 2); }},
        {"Haze_HeatShield", [] { return HeatShield(Hex(0x5C4A2A)); }},
        {"Titan_Rock_A", [] { return Rock(Hex(0x6B5530), 41, 9, 2); }},
        {"Titan_Rock_B", [] { return Rock(Hex(0x5A4626), 42, 11, 2); }},
        {"Titan_IceBlock", [] { return IceBlock(43); }},
        {"Titan_Cloud_A", [] { return Cloud(Hex(0xC8892E), 44); }},
        {"Titan_Cloud_B", [] { return Cloud(Hex(0xAC7634), 45); }},
        {"Titan_Satellite", [] { return Satellite(Hex(0xC9A23A)); }},
        {"Titan_HeatShield", [] { return HeatShield(Hex(0x5C4A2A)); }},
        {"Comet_Rock_A", [] { return Rock(Hex(0x4A4A50), 51, 8, 2); }},
        {"Comet_Rock_B", [] { return Rock(Hex(0x3C3C42), 52, 10, 3); }},
        {"Comet_Boulder", [] { return Rock(Hex(0x55555C), 53, 12, 4); }},
        {"Comet_IceChunk", [] { return IceBlock(56); }},
        {"Comet_DustJet", [] { return Cloud(Hex(0xD7D7DF), 57); }},
        {"Comet_Satellite", [] { return Satellite(Hex(0xD7D7DF)); }},
        {"Comet_Debris", [] { return Debris(58); }},
        {"Mercury_Rock_A", [] { return Rock(Hex(0x8A8580), 61, 9, 3); }},
        {"Mercury_Rock_B", [] { return Rock(Hex(0x6E6A66), 62, 11, 4); }},
        {"Mercury_Boulder", [] { return Rock(Hex(0x9A948E), 63, 13, 5); }},
        {"Mercury_Satellite", [] { return Satellite(Hex(0xC9A23A)); }},
        {"Mercury_Debris", [] { return Debris(64); }},
        {"Giant_Rock_A", [] { return Rock(Hex(0x7A6A5A), 71, 9, 1); }},
        {"Giant_Rock_B", [] { return Rock(Hex(0x6A5A4C), 72, 10, 1); }},
        {"Giant_IceChunk", [] { return IceBlock(73); }},
        {"Giant_Cloud_A", [] { return Cloud(Hex(0xE2C9A0), 74); }},
        {"Giant_Cloud_B", [] { return Cloud(Hex(0xB98A5A), 75); }},
        {"Giant_Satellite", [] { return Satellite(Hex(0xD7D7DF)); }},
        {"Giant_Debris", [] { return Debris(76); }},
        {"Ice_Rock_A", [] { return Rock(Hex(0x8E7A6C), 81, 9, 2); }},
        {"Ice_Rock_B", [] { return Rock(Hex(0xBFA58E), 82, 10, 2); }},
        {"Ice_Boulder", [] { return Rock(Hex(0xD9D2CC), 83, 12, 3); }},
        {"Ice_Block_A", [] { return IceBlock(84); }},
        {"Ice_Block_B", [] { return IceBlock(85); }},
        {"Ice_Shard", [] { return IceBlock(86); }},
        {"Ice_Satellite", [] { return Satellite(Hex(0xC9A23A)); }},
        {"Ice_Debris", [] { return Debris(87); }},
    };
    return recipes;
}

std::shared_ptr<const engine::Image> Marker()
{
    Painter painter(32, 32);
    painter.Disc(16.0f, 16.0f, 14.0f, Hex(0xFFB020));
    return painter.Finish();
}

std::shared_ptr<const engine::Image> LoadPng(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return nullptr;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    engine::Image image = engine::DecodePng(bytes);
    if (!image.IsValid())
    {
        engine::Log::Warning("World picture " + path.string() + " is not a readable PNG; drawing it instead");
        return nullptr;
    }
    return std::make_shared<const engine::Image>(std::move(image));
}
} // namespace

bool HasWorldPictureRecipe(std::string_view name)
{
    return Recipes().find(name) != Recipes().end();
}

std::shared_ptr<const engine::Image> WorldPicture(const std::filesystem::path& assetsRoot,
                                                  std::string_view name)
{
    // Main thread only, as every scene builder.
    static std::map<std::string, std::shared_ptr<const engine::Image>, std::less<>> made;
    const std::string key = (assetsRoot / std::string(name)).string();
    if (auto found = made.find(key); found != made.end())
        return found->second;
    std::shared_ptr<const engine::Image> picture =
        LoadPng(assetsRoot / "world" / "art" / (std::string(name) + ".png"));
    if (!picture)
    {
        if (auto recipe = Recipes().find(name); recipe != Recipes().end())
            picture = recipe->second();
        else
        {
            engine::Log::Warning("No world picture named " + std::string(name));
            picture = Marker();
        }
    }
    made.emplace(key, picture);
    return picture;
}

} // namespace game
