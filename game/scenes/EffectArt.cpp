/*
 * Computes the lander's effect pictures from formulas, one pixel at a time. Each public function
 * hands Paint a lambda that turns a pixel's place into a colour, and Paint packs the results into
 * RGBA bytes. The finished picture stays in a function-local static, so the first call does the
 * drawing and later calls share the same immutable image. Throughout, u grows to the right and v
 * downwards, both as shares of the picture's size.
 */
#include "game/scenes/EffectArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace game::EffectArt
{
namespace
{
constexpr engine::Color kDebrisGrey{0.549f, 0.549f, 0.580f, 1.0f};

// The clamp lets callers overshoot: Flame passes a t above 1 once its heat exceeds 1 and simply
// gets the end colour. Alpha is blended together with the colour.
engine::Color Mix(engine::Color from, engine::Color to, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

std::uint8_t Channel(float value)
{
    // Adding 0.5 rounds to the nearest step. The clamp comes first, so the largest value is 255.5,
    // which is cut to 255 and cannot wrap round.
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Draws every pixel of a square or rectangular picture from its centre's coordinates in 0..1.
template <class Shade> std::shared_ptr<const engine::Image> Paint(int width, int height, Shade shade)
{
    engine::Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Sampling at pixel centres keeps pictures symmetrical about 0.5 and never yields
            // exactly 0 or 1: at 64 pixels, u runs from about 0.008 to 0.992.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
            const engine::Color color = shade(u, v);
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
            image.pixels[at + 0] = Channel(color.r);
            image.pixels[at + 1] = Channel(color.g);
            image.pixels[at + 2] = Channel(color.b);
            image.pixels[at + 3] = Channel(color.a);
        }
    return std::make_shared<const engine::Image>(std::move(image));
}

// Coverage of a band of the given half-width around a distance, soft over about one pixel (pixel given
// in the same units).
float Band(float distance, float centre, float halfWidth, float pixel)
{
    // Exactly on the band's edge this gives 0.5. Half a pixel further in it reaches 1, and half a
    // pixel further out 0.
    return std::clamp((halfWidth - std::fabs(distance - centre)) / pixel + 0.5f, 0.0f, 1.0f);
}

// Coverage of a down-pointing chevron whose tip is at (0.5, tipV).
float Chevron(float u, float v, float tipV, float pixel)
{
    const float across = std::fabs(u - 0.5f);
    if (across > 0.22f)
        return 0.0f;
    // The stroke's middle rises by as much as u leaves the centre: with the tip at 0.52, it lies
    // at v = 0.32 where u is 0.7. The half-width is measured along v, not across the slanted
    // stroke.
    return Band(v, tipV - across, 0.045f, pixel);
}

// Whether (u, v) lies inside the polygon, by the crossing rule.
template <std::size_t N> bool Inside(const float (&points)[N][2], float u, float v)
{
    bool inside = false;
    // j trails i by one point and starts at the last, so the edge that closes the outline is
    // tested too.
    for (std::size_t i = 0, j = N - 1; i < N; j = i++)
    {
        const float ui = points[i][0], vi = points[i][1], uj = points[j][0], vj = points[j][1];
        // The first test must stay in front: it passes only edges whose ends lie on different
        // sides of v, which rules out level edges and so a division by zero. Each crossing to the
        // right of the point flips the result, so an odd number means inside.
        if ((vi > v) != (vj > v) && u < (uj - ui) * (v - vi) / (vj - vi) + ui)
            inside = !inside;
    }
    return inside;
}
} // namespace

// The flame starts at 0.55 of its full width at the nozzle, loses that limit at v = 0.075 and then
// narrows to nothing at the tip. Pixels beyond the half-width are left clear, and the zero check
// stands before the division by it.
std::shared_ptr<const engine::Image> Flame()
{
    static const std::shared_ptr<const engine::Image> image =
        Paint(32, 72,
              [](float u, float v)
              {
                  // v runs from the nozzle (0) to the tip (1); the flame narrows towards the tip.
                  const float halfWidth =
                      0.5f * std::pow(std::max(0.0f, 1.0f - v), 0.6f) * std::min(1.0f, v * 6.0f + 0.55f);
                  if (halfWidth <= 0.0f)
                      return engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
                  const float across = std::fabs(u - 0.5f) / halfWidth;
                  if (across >= 1.0f)
                      return engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
                  // Heat grows both sideways and towards the tip, with amber at 0.5 and full red
                  // from 1. On the axis halfway down it is 0.35, so the colour is 0.7 of the way
                  // from white to amber.
                  const float heat = across * 0.8f + v * 0.7f;
                  engine::Color color = heat < 0.5f ? Mix(TextWhite, CautionAmber, heat * 2.0f)
                                                    : Mix(CautionAmber, WarningRed, (heat - 0.5f) * 2.0f);
                  // Alpha falls to zero at the sides by itself, so the outline needs no separate
                  // softening.
                  color.a = (1.0f - across * across) * (1.0f - std::pow(v, 1.6f));
                  return color;
              });
    return image;
}

std::shared_ptr<const engine::Image> FreeFallBadge()
{
    static const std::shared_ptr<const engine::Image> image =
        Paint(64, 64,
              [](float u, float v)
              {
                  const float pixel = 1.0f / 64.0f;
                  const float fromCentre = std::hypot(u - 0.5f, v - 0.5f);
                  const float ring = Band(fromCentre, 0.44f, 0.035f, pixel);
                  const float marks = std::max(Chevron(u, v, 0.52f, pixel), Chevron(u, v, 0.72f, pixel));
                  // The disc reaches slightly under the ring, whose inner edge is at 0.405, so no
                  // clear gap shows between them.
                  const float disc = fromCentre < 0.41f ? 0.55f : 0.0f;
                  engine::Color color = Mix(SpaceBase, TextWhite, marks);
                  color = Mix(color, CautionAmber, ring);
                  color.a = std::max({ring, marks, disc});
                  return color;
              });
    return image;
}

std::shared_ptr<const engine::Image> DebrisShard()
{
    static const std::shared_ptr<const engine::Image> image =
        Paint(24, 24,
              [](float u, float v)
              {
                  static constexpr float outline[5][2] = {
                      {0.18f, 0.30f}, {0.62f, 0.08f}, {0.92f, 0.46f}, {0.70f, 0.92f}, {0.10f, 0.70f}};
                  if (!Inside(outline, u, v))
                      return engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
                  // Lit from the top left, as the flame and the sky are.
                  const float light = std::clamp(1.2f - (u + v), 0.0f, 1.0f);
                  // The outline's brightest corner has u + v = 0.48, giving a light of 0.72 and so
                  // about 0.43 of the way to white. From a sum of 1.2 on, the plain grey remains.
                  return Mix(kDebrisGrey, TextWhite, light * 0.6f);
              });
    return image;
}

std::shared_ptr<const engine::Image> LandingVignette()
{
    static const std::shared_ptr<const engine::Image> image =
        Paint(216, 384,
              [](float u, float v)
              {
                  const float pixelU = 1.0f / 216.0f;
                  const float pixelV = 1.0f / 384.0f;
                  // Darker towards the edges, clear in the middle where the pad comes in.
                  const float edge = std::min({u, 1.0f - u, v * 0.5625f, (1.0f - v) * 0.5625f});
                  // The shade reaches 0.16 of the width in from the sides, and about 0.28 of the
                  // height from the top and bottom because of the 0.5625 factor.
                  const float shade = std::clamp(1.0f - edge / 0.16f, 0.0f, 1.0f);
                  engine::Color color = SpaceBase;
                  color.a = shade * shade * 0.8f;
                  // Corner marks of a frame inside the HUD's texts, each two short strokes.
                  const float du = std::min(u, 1.0f - u);
                  const float dv = std::min(v, 1.0f - v);
                  constexpr float kFrameU = 0.1f;
                  constexpr float kFrameV = 0.16f;
                  const bool downFromCorner = dv >= kFrameV && dv < kFrameV + 0.06f;
                  const bool acrossFromCorner = du >= kFrameU && du < kFrameU + 0.11f;
                  // The picture is not square, so each direction has its own numbers: both strokes
                  // come out about 23 pixels long and 1.7 thick.
                  const float mark = std::max(downFromCorner ? Band(du, kFrameU, 0.004f, pixelU) : 0.0f,
                                              acrossFromCorner ? Band(dv, kFrameV, 0.0022f, pixelV) : 0.0f);
                  color = Mix(color, GoGreen, mark);
                  // Without this the strokes would be as faint as the darkening they cross.
                  color.a = std::max(color.a, mark);
                  return color;
              });
    return image;
}

} // namespace game::EffectArt
