#include "engine/render/ImageScaling.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine
{
namespace
{
/// For each target position along one axis: the two source indices and the weight of the second.
struct Tap
{
    int first = 0;
    int second = 0;
    float weight = 0.0f;
};

std::vector<Tap> Taps(int sourceSize, int targetSize)
{
    std::vector<Tap> taps(static_cast<std::size_t>(targetSize));
    const double ratio = static_cast<double>(sourceSize) / targetSize;
    for (int i = 0; i < targetSize; ++i)
    {
        const double position = std::clamp((i + 0.5) * ratio - 0.5, 0.0, static_cast<double>(sourceSize - 1));
        const int first = static_cast<int>(std::floor(position));
        taps[static_cast<std::size_t>(i)] = {first, std::min(first + 1, sourceSize - 1),
                                             static_cast<float>(position - first)};
    }
    return taps;
}
} // namespace

Image ScaleImageBilinear(const Image& source, int width, int height)
{
    Image target;
    if (!source.HasPixels() || width < 1 || height < 1)
        return target;
    target.width = width;
    target.height = height;
    target.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    const std::vector<Tap> columns = Taps(source.width, width);
    const std::vector<Tap> rows = Taps(source.height, height);
    const auto at = [&](int x, int y, int channel)
    {
        return static_cast<float>(
            source.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(source.width) +
                           static_cast<std::size_t>(x)) *
                              4 +
                          static_cast<std::size_t>(channel)]);
    };
    std::uint8_t* out = target.pixels.data();
    for (const Tap& row : rows)
        for (const Tap& column : columns)
            for (int channel = 0; channel < 4; ++channel)
            {
                const float upper = at(column.first, row.first, channel) * (1.0f - column.weight) +
                                    at(column.second, row.first, channel) * column.weight;
                const float lower = at(column.first, row.second, channel) * (1.0f - column.weight) +
                                    at(column.second, row.second, channel) * column.weight;
                *out++ =
                    static_cast<std::uint8_t>(std::lround(upper * (1.0f - row.weight) + lower * row.weight));
            }
    return target;
}

} // namespace engine
