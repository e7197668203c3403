/*
 * Draws the speedometer's dial and needle into RGBA pictures. Both functions start from a fully
 * clear picture, work out a coverage for each pixel from its distance to the shape's edges, and
 * store it through Put as alpha. Nothing is kept between calls: each one draws and returns a new
 * immutable image.
 */
#include "game/scenes/HudArt.h"

#include "engine/math/Color.h"
#include "game/hud/HudPalette.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace game::HudArt
{
namespace
{
// Below this share of the collision speed a landing is comfortably safe.
constexpr float kSafeShare = 0.6f;

// Overwrites the pixel, with no blending with what was there. The caller must keep x and y inside
// the picture, since nothing is checked here. Coverage scales alpha only, so soft edges keep their
// full colour.
void Put(engine::Image& image, int x, int y, engine::Color color, float coverage)
{
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) *
        4;
    const auto byte = [](float value)
    { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f); };
    image.pixels[at] = byte(color.r);
    image.pixels[at + 1] = byte(color.g);
    image.pixels[at + 2] = byte(color.b);
    image.pixels[at + 3] = byte(color.a * coverage);
}

engine::Image Blank(int width, int height)
{
    engine::Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    return image;
}

// The arc's colour at an angle: the needle's way from rest to its stop, split by speed.
engine::Color ArcColor(float angle, float angleForZero, float angleForCollision)
{
    // The span may be negative, since the needle can turn either way; the signs cancel in the
    // share. With rest at 180 and collision at 30, an angle of 75 gives -105 / -150 = 0.7, which
    // is amber. Equal angles would divide by zero, so they count as full speed and give red.
    const float span = angleForCollision - angleForZero;
    const float share = span != 0.0f ? (angle - angleForZero) / span : 1.0f;
    if (share >= 1.0f)
        return HudPalette::Warning;
    return share >= kSafeShare ? HudPalette::Caution : HudPalette::Go;
}
} // namespace

std::shared_ptr<const engine::Image> SpeedDial(int size, float angleForZero, float angleForCollision,
                                               float maxAngle)
{
    engine::Image image = Blank(size, size);
    const float center = static_cast<float>(size) * 0.5f;
    const float outer = center - 1.0f;
    // The minimum of two pixels leaves room for the one-pixel fade on both sides while the middle
    // still reaches full coverage.
    const float band = std::max(2.0f, static_cast<float>(size) * 0.07f);
    // The rest angle may be the larger one, so the limits are sorted for the range test.
    const float low = std::min(angleForZero, maxAngle);
    const float high = std::max(angleForZero, maxAngle);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const float dx = static_cast<float>(x) + 0.5f - center;
            // Rows grow downwards while angles grow counter-clockwise, so y is flipped. atan2
            // answers within -180 to 180 degrees, and the dial's sweep has to lie in that range.
            const float dy = center - (static_cast<float>(y) + 0.5f);
            const float radius = std::hypot(dx, dy);
            const float angle = std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>;
            if (angle < low || angle > high)
            {
                // A faint hub shows where the needle turns.
                if (radius < band)
                    Put(image, x, y, HudPalette::TextWhite, 1.0f);
                continue;
            }
            // The smaller distance to the two edges fades the arc over one pixel. At size 100 it
            // lies between radii 42 and 49: a radius of 48.5 gives 0.5, and 43 to 48 gives full
            // coverage.
            const float coverage = std::clamp(std::min(outer - radius, radius - (outer - band)), 0.0f, 1.0f);
            if (coverage > 0.0f)
                Put(image, x, y, ArcColor(angle, angleForZero, angleForCollision), coverage);
            else if (radius < band)
                Put(image, x, y, HudPalette::TextWhite, 1.0f);
        }
    return std::make_shared<const engine::Image>(std::move(image));
}

std::shared_ptr<const engine::Image> Needle(int length, int thickness)
{
    engine::Image image = Blank(length, thickness);
    for (int y = 0; y < thickness; ++y)
        for (int x = 0; x < length; ++x)
        {
            // Tapers towards the tip.
            const float halfWidth = static_cast<float>(thickness) * 0.5f *
                                    (1.0f - 0.7f * static_cast<float>(x) / static_cast<float>(length));
            const float fromAxis =
                std::fabs(static_cast<float>(y) + 0.5f - static_cast<float>(thickness) * 0.5f);
            // The 0.5 puts half coverage exactly on the edge. A needle 16 thick has a half-width
            // of 8 at the pivot and about 2.4 at the tip.
            Put(image, x, y, HudPalette::TextWhite, std::clamp(halfWidth - fromAxis + 0.5f, 0.0f, 1.0f));
        }
    return std::make_shared<const engine::Image>(std::move(image));
}

} // namespace game::HudArt
