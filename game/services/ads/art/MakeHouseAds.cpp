// Draws the house adverts' creatives: one poster per mission in the game's flat, mission-control look.
// Run it after changing a poster and commit the pictures it writes:
//   build/game/services/ads/softland_house_ads assets/ads
#include "engine/render/Image.h"
#include "engine/render/PngFile.h"
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
struct Rgb
{
    float r;
    float g;
    float b;
};

constexpr Rgb Hex(std::uint32_t rgb)
{
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f};
}

Rgb Mix(Rgb a, Rgb b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

const Rgb kSpace = Hex(0x070B1A);
const Rgb kPanel = Hex(0x121A33);
const Rgb kHairline = Hex(0x3A4A7A);
const Rgb kGoGreen = Hex(0x39E58C);
const Rgb kCaution = Hex(0xFFB020);
const Rgb kInfoCyan = Hex(0x4CC9F0);
const Rgb kTextWhite = Hex(0xF2F5FF);

class Canvas
{
public:
    Canvas()
    {
        m_Image.width = kWidth, m_Image.height = kHeight, m_Image.pixels.assign(kWidth * kHeight * 4, 255);
    }

    void Blend(int x, int y, Rgb colour, float alpha)
    {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || alpha <= 0.0f)
            return;
        std::uint8_t* pixel = &m_Image.pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4];
        const float keep = 1.0f - std::min(alpha, 1.0f);
        const float put = std::min(alpha, 1.0f) * 255.0f;
        pixel[0] = static_cast<std::uint8_t>(pixel[0] * keep + colour.r * put);
        pixel[1] = static_cast<std::uint8_t>(pixel[1] * keep + colour.g * put);
        pixel[2] = static_cast<std::uint8_t>(pixel[2] * keep + colour.b * put);
    }

    // Sky top → horizon over the upper part, as the levels' skies are drawn.
    void Sky(Rgb top, Rgb horizon, int horizonY)
    {
        for (int y = 0; y < kHeight; ++y)
        {
            const Rgb colour = Mix(
                top, horizon, std::clamp(static_cast<float>(y) / static_cast<float>(horizonY), 0.0f, 1.0f));
            for (int x = 0; x < kWidth; ++x)
                Blend(x, y, colour, 1.0f);
        }
    }

    void Stars(int count, int belowY, unsigned seed)
    {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> column(0, kWidth - 1);
        std::uniform_int_distribution<int> row(0, belowY);
        std::uniform_real_distribution<float> brightness(0.25f, 0.9f);
        for (int i = 0; i < count; ++i)
            Disc(static_cast<float>(column(random)), static_cast<float>(row(random)), 1.4f, kTextWhite,
                 brightness(random));
    }

    void Rect(int x0, int y0, int x1, int y1, Rgb colour, float alpha = 1.0f)
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                Blend(x, y, colour, alpha);
    }

    // Anti-aliased by coverage of the edge pixel.
    void Disc(float cx, float cy, float radius, Rgb colour, float alpha = 1.0f)
    {
        for (int y = static_cast<int>(cy - radius - 1); y <= static_cast<int>(cy + radius + 1); ++y)
            for (int x = static_cast<int>(cx - radius - 1); x <= static_cast<int>(cx + radius + 1); ++x)
            {
                const float distance =
                    std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
                Blend(x, y, colour, alpha * std::clamp(radius - distance + 0.5f, 0.0f, 1.0f));
            }
    }

    // Even-odd fill, sampled at pixel centres.
    void Polygon(const std::vector<std::pair<float, float>>& points, Rgb colour, float alpha = 1.0f)
    {
        for (int y = 0; y < kHeight; ++y)
        {
            const float sampleY = static_cast<float>(y) + 0.5f;
            std::vector<float> crossings;
            for (std::size_t i = 0; i < points.size(); ++i)
            {
                const auto [x0, y0] = points[i];
                const auto [x1, y1] = points[(i + 1) % points.size()];
                if ((y0 <= sampleY) != (y1 <= sampleY))
                    crossings.push_back(x0 + (sampleY - y0) / (y1 - y0) * (x1 - x0));
            }
            std::sort(crossings.begin(), crossings.end());
            for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
                for (int x = static_cast<int>(std::ceil(crossings[i] - 0.5f));
                     x < static_cast<int>(std::ceil(crossings[i + 1] - 0.5f)); ++x)
                    Blend(x, y, colour, alpha);
        }
    }

    void Line(float x0, float y0, float x1, float y1, float width, Rgb colour, float alpha = 1.0f)
    {
        const float length = std::hypot(x1 - x0, y1 - y0);
        const float nx = -(y1 - y0) / length * width * 0.5f;
        const float ny = (x1 - x0) / length * width * 0.5f;
        Polygon({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, colour,
                alpha);
    }

    // A line of text centred on cx, its top at y.
    void Text(const std::string& text, int pixelSize, float cx, int y, Rgb colour)
    {
        const engine::Image glyphs =
            engine::Font::Default()->Render(text, pixelSize, engine::HorizontalAlignment::Center);
        if (!glyphs.IsValid())
            return;
        const int left = static_cast<int>(cx) - glyphs.width / 2;
        for (int row = 0; row < glyphs.height; ++row)
            for (int column = 0; column < glyphs.width; ++column)
                Blend(left + column, y + row, colour, static_cast<float>(glyphs.Alpha(column, row)) / 255.0f);
    }

    const engine::Image& Picture() const { return m_Image; }

private:
    engine::Image m_Image;
};

struct Poster
{
    std::string file;
    std::string mission;
    std::string year;
    std::string tagline;
    std::string callToAction;
    Rgb skyTop;
    Rgb horizon;
    Rgb ground;
    void (*drawLander)(Canvas&);
};

void DrawSovietSphere(Canvas& canvas)
{
    // A sphere on opened petals, antennas up.
    const float cx = 360.0f;
    const float cy = 760.0f;
    for (const float side : {-1.0f, 1.0f})
    {
        canvas.Polygon({{cx + side * 30.0f, cy + 40.0f},
                        {cx + side * 150.0f, cy + 70.0f},
                        {cx + side * 130.0f, cy + 95.0f},
                        {cx + side * 20.0f, cy + 70.0f}},
                       Hex(0xB8BCC8));
        canvas.Line(cx + side * 40.0f, cy - 60.0f, cx + side * 120.0f, cy - 190.0f, 6.0f, Hex(0xD0D4DE));
    }
    canvas.Disc(cx, cy, 88.0f, Hex(0xC9CDD6));
    canvas.Disc(cx - 26.0f, cy - 28.0f, 36.0f, kTextWhite, 0.35f);
    canvas.Rect(static_cast<int>(cx - 90), static_cast<int>(cy - 6), static_cast<int>(cx + 90),
                static_cast<int>(cy + 6), Hex(0xD7263D));
}

void DrawVikingLander(Canvas& canvas)
{
    // A hexagonal body on three legs with a dish.
    const float cx = 360.0f;
    const float cy = 780.0f;
    for (const float side : {-1.0f, 0.0f, 1.0f})
        canvas.Line(cx + side * 80.0f, cy + 20.0f, cx + side * 160.0f, cy + 130.0f, 10.0f, Hex(0x9AA0AE));
    for (const float side : {-1.0f, 0.0f, 1.0f})
        canvas.Rect(static_cast<int>(cx + side * 160.0f - 26), static_cast<int>(cy + 126),
                    static_cast<int>(cx + side * 160.0f + 26), static_cast<int>(cy + 138), Hex(0x9AA0AE));
    canvas.Polygon({{cx - 120, cy - 20},
                    {cx - 70, cy - 70},
                    {cx + 70, cy - 70},
                    {cx + 120, cy - 20},
                    {cx + 70, cy + 30},
                    {cx - 70, cy + 30}},
                   Hex(0xD8D8DC));
    canvas.Rect(static_cast<int>(cx - 120), static_cast<int>(cy - 24), static_cast<int>(cx + 120),
                static_cast<int>(cy - 14), Hex(0x2D6CDF));
    canvas.Line(cx + 40, cy - 70, cx + 90, cy - 160, 8.0f, Hex(0xB0B4BE));
    canvas.Disc(cx + 100, cy - 180, 44.0f, Hex(0xE8E8EC));
    canvas.Disc(cx + 108, cy - 186, 30.0f, Hex(0xB0B4BE));
}

void DrawTitanProbe(Canvas& canvas)
{
    // A saucer under a striped parachute.
    const float cx = 360.0f;
    const float cy = 820.0f;
    for (const float side : {-1.0f, -0.4f, 0.4f, 1.0f})
        canvas.Line(cx + side * 200.0f, cy - 300.0f, cx + side * 40.0f, cy - 30.0f, 3.0f, Hex(0xE8D8B0),
                    0.8f);
    std::vector<std::pair<float, float>> canopy;
    for (int i = 0; i <= 24; ++i)
    {
        const float angle = 3.14159f * static_cast<float>(i) / 24.0f;
        canopy.emplace_back(cx - std::cos(angle) * 230.0f, cy - 300.0f - std::sin(angle) * 120.0f);
    }
    canvas.Polygon(canopy, Hex(0xFF9933));
    for (int stripe = -1; stripe <= 1; stripe += 2)
        canvas.Polygon({{cx + stripe * 40.0f, cy - 300.0f},
                        {cx + stripe * 100.0f, cy - 300.0f},
                        {cx + stripe * 60.0f, cy - 416.0f},
                        {cx + stripe * 25.0f, cy - 419.0f}},
                       kTextWhite, 0.85f);
    canvas.Polygon({{cx - 150, cy},
                    {cx - 60, cy - 45},
                    {cx + 60, cy - 45},
                    {cx + 150, cy},
                    {cx + 60, cy + 30},
                    {cx - 60, cy + 30}},
                   Hex(0xD9B36A));
    canvas.Rect(static_cast<int>(cx - 150), static_cast<int>(cy - 4), static_cast<int>(cx + 150),
                static_cast<int>(cy + 4), Hex(0x003399));
}

void DrawPoster(const Poster& poster, const std::filesystem::path& folder)
{
    Canvas canvas;
    constexpr int kHorizon = 980;
    canvas.Sky(poster.skyTop, poster.horizon, kHorizon);
    canvas.Stars(140, 640, static_cast<unsigned>(poster.file.size() * 7919));
    // Mountains, then the soil strip and the lit pad with its two beacons.
    canvas.Polygon({{0, kHorizon},
                    {110, 905},
                    {210, 950},
                    {330, 870},
                    {470, 940},
                    {590, 890},
                    {720, 930},
                    {720, kHorizon}},
                   Mix(poster.ground, poster.horizon, 0.35f));
    canvas.Rect(0, kHorizon, kWidth, kHeight, poster.ground);
    canvas.Rect(200, 922, 520, 936, Hex(0x8A90A0));
    canvas.Disc(206, 918, 8.0f, kGoGreen);
    canvas.Disc(514, 918, 8.0f, kGoGreen);
    poster.drawLander(canvas);

    // Title block on a navy panel with a hairline.
    canvas.Rect(0, 70, kWidth, 380, kPanel, 0.85f);
    canvas.Rect(0, 380, kWidth, 383, kHairline);
    canvas.Text("SOFTLAND", 34, 360.0f, 96, kInfoCyan);
    canvas.Text(poster.mission, 92, 360.0f, 150, kTextWhite);
    canvas.Text(poster.year, 40, 360.0f, 262, kCaution);
    canvas.Text(poster.tagline, 34, 360.0f, 318, kTextWhite);

    // The call to action.
    canvas.Rect(150, 1110, 570, 1206, kGoGreen);
    canvas.Text(poster.callToAction, 44, 360.0f, 1130, kSpace);

    const std::filesystem::path file = folder / poster.file;
    if (!engine::WritePngFile(file, engine::EncodePng(canvas.Picture())))
        std::cerr << "could not write " << file << "\n";
    else
        std::cout << "wrote " << file << "\n";
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: softland_house_ads ASSETS_ADS_FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::vector<Poster> posters{
        {"luna-9.png", "LUNA 9", "1966 · USSR", "Be the first to touch the Moon softly", "FLY IT NOW",
         Hex(0x05060C), Hex(0x1C2233), Hex(0x8C8C94), DrawSovietSphere},
        {"viking-1.png", "VIKING 1", "1976 · USA", "Thread the dust down to Chryse Planitia", "LAND ON MARS",
         Hex(0x2B1B2E), Hex(0xC46A3A), Hex(0xA0522D), DrawVikingLander},
        {"huygens.png", "HUYGENS", "2005 · EUROPE", "Drift through Titan's orange haze", "TRY THE DESCENT",
         Hex(0x1A1408), Hex(0xC8892E), Hex(0x5C4A2A), DrawTitanProbe},
    };
    for (const Poster& poster : posters)
        DrawPoster(poster, folder);
    return 0;
}
