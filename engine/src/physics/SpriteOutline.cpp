// Outlines of a picture's solid pixels: the edges between solid and clear pixels are linked into closed
// loops on the pixel-corner grid, then simplified.
#include "engine/physics/SpriteOutline.h"

#include "engine/geometry/ConvexDecomposition.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

namespace engine
{
namespace
{
// Solid pixels, bottom row first, so that grid y grows upwards like world y.
class SolidMask
{
public:
    SolidMask(const Image& image, std::uint8_t threshold) : m_Width(image.width), m_Height(image.height)
    {
        m_Solid.resize(static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height));
        for (int y = 0; y < m_Height; ++y)
            for (int x = 0; x < m_Width; ++x)
                m_Solid[Index(x, y)] = image.Alpha(x, m_Height - 1 - y) >= threshold;
    }

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    bool At(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < m_Width && y < m_Height && m_Solid[Index(x, y)];
    }
    void Set(int x, int y) { m_Solid[Index(x, y)] = true; }

private:
    std::size_t Index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Width) + static_cast<std::size_t>(x);
    }

    int m_Width;
    int m_Height;
    std::vector<bool> m_Solid;
};

// Two solid pixels that meet only at a corner would make an outline touch itself there. Joining them
// through one of the clear pixels keeps every loop simple; it moves the outline by at most a pixel.
void JoinDiagonalNeighbours(SolidMask& mask)
{
    bool changed = true;
    while (changed)
    {
        changed = false;
        for (int y = 0; y + 1 < mask.Height(); ++y)
            for (int x = 0; x + 1 < mask.Width(); ++x)
            {
                const bool a = mask.At(x, y);
                const bool b = mask.At(x + 1, y);
                const bool c = mask.At(x, y + 1);
                const bool d = mask.At(x + 1, y + 1);
                if (a && d && !b && !c)
                {
                    mask.Set(x + 1, y);
                    changed = true;
                }
                else if (b && c && !a && !d)
                {
                    mask.Set(x, y);
                    changed = true;
                }
            }
    }
}

// Closed loops along the pixel edges, solid on the left: outer outlines run counter-clockwise and holes
// clockwise. Corners in grid units.
std::vector<detail::Polygon> TraceLoops(const SolidMask& mask)
{
    const int columns = mask.Width() + 1;
    const auto corner = [columns](int x, int y) { return y * columns + x; };
    std::vector<int> next(static_cast<std::size_t>(columns) * static_cast<std::size_t>(mask.Height() + 1),
                          -1);
    const auto link = [&](int from, int to)
    {
        assert(next[from] < 0 && "pixel outline branches: diagonal neighbours were not joined");
        next[from] = to;
    };
    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x)
        {
            if (!mask.At(x, y))
                continue;
            if (!mask.At(x, y - 1))
                link(corner(x, y), corner(x + 1, y));
            if (!mask.At(x + 1, y))
                link(corner(x + 1, y), corner(x + 1, y + 1));
            if (!mask.At(x, y + 1))
                link(corner(x + 1, y + 1), corner(x, y + 1));
            if (!mask.At(x - 1, y))
                link(corner(x, y + 1), corner(x, y));
        }

    std::vector<detail::Polygon> loops;
    for (int start = 0; start < static_cast<int>(next.size()); ++start)
    {
        if (next[start] < 0)
            continue;
        detail::Polygon loop;
        for (int at = start; next[at] >= 0;)
        {
            const int row = at / columns;
            loop.push_back({static_cast<float>(at % columns), static_cast<float>(row)});
            const int following = next[at];
            next[at] = -1;
            at = following;
        }
        loops.push_back(detail::DropStraightCorners(std::move(loop)));
    }
    return loops;
}

double DistanceToSegment(Vec2 point, Vec2 a, Vec2 b)
{
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    double t = 0.0;
    if (lengthSquared > 0.0)
        t = std::clamp(((point.x - a.x) * dx + (point.y - a.y) * dy) / lengthSquared, 0.0, 1.0);
    return std::hypot(point.x - (a.x + t * dx), point.y - (a.y + t * dy));
}

// Douglas-Peucker on a closed loop, split at its first corner and the corner farthest from it.
detail::Polygon Simplify(const detail::Polygon& loop, float tolerance)
{
    const std::size_t count = loop.size();
    if (count <= 4 || tolerance <= 0.0f)
        return loop;
    std::size_t farthest = 0;
    double farthestDistance = -1.0;
    for (std::size_t i = 1; i < count; ++i)
        if (const double distance = std::hypot(loop[i].x - loop[0].x, loop[i].y - loop[0].y);
            distance > farthestDistance)
        {
            farthestDistance = distance;
            farthest = i;
        }

    std::vector<bool> keep(count, false);
    keep[0] = keep[farthest] = true;
    std::vector<std::pair<std::size_t, std::size_t>> spans{{0, farthest}, {farthest, count}};
    while (!spans.empty())
    {
        const auto [first, last] = spans.back();
        spans.pop_back();
        std::size_t worst = first;
        double worstDistance = 0.0;
        for (std::size_t i = first + 1; i < last; ++i)
            if (const double distance = DistanceToSegment(loop[i], loop[first], loop[last % count]);
                distance > worstDistance)
            {
                worstDistance = distance;
                worst = i;
            }
        if (worstDistance > tolerance)
        {
            keep[worst] = true;
            spans.push_back({first, worst});
            spans.push_back({worst, last});
        }
    }

    detail::Polygon simplified;
    for (std::size_t i = 0; i < count; ++i)
        if (keep[i])
            simplified.push_back(loop[i]);
    return simplified;
}
} // namespace

std::vector<std::vector<Vec2>> TraceSpriteOutline(const Image& image, const SpriteOutlineOptions& options)
{
    if (!image.HasPixels())
    {
        Log::Warning("Sprite outline: the picture is empty or its pixels do not match its size (" +
                     std::to_string(image.width) + " x " + std::to_string(image.height) + ")");
        return {};
    }
    if (!(options.pixelsPerUnit > 0.0f) || !std::isfinite(options.pixelsPerUnit))
    {
        Log::Warning("Sprite outline: pixels per unit must be a positive number");
        return {};
    }

    SolidMask mask(image, options.alphaThreshold);
    JoinDiagonalNeighbours(mask);
    const float scale = 1.0f / options.pixelsPerUnit;
    const Vec2 pivot{options.pivot.x * static_cast<float>(image.width),
                     options.pivot.y * static_cast<float>(image.height)};

    std::vector<std::vector<Vec2>> outlines;
    for (const detail::Polygon& loop : TraceLoops(mask))
    {
        if (detail::TwiceSignedArea(loop) <= 0.0)
            continue;
        detail::Polygon simplified = Simplify(loop, options.simplifyTolerance);
        if (simplified.size() < 3)
            continue;
        for (Vec2& point : simplified)
            point = (point - pivot) * scale;
        outlines.push_back(std::move(simplified));
    }
    return outlines;
}

} // namespace engine
