#pragma once

#include "engine/geometry/Image.h"
#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace support
{

/// A filled disc, soft at the edge: a picture whose outline the tests know.
inline std::shared_ptr<const engine::Image> DiscPicture(int diameter, engine::Color color)
{
    engine::Image image{diameter, diameter, {}};
    image.pixels.assign(static_cast<std::size_t>(diameter) * static_cast<std::size_t>(diameter) * 4, 0);
    const auto channel = [](float value)
    { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const float radius = static_cast<float>(diameter) * 0.5f;
    for (int y = 0; y < diameter; ++y)
        for (int x = 0; x < diameter; ++x)
        {
            const float dx = static_cast<float>(x) + 0.5f - radius;
            const float dy = static_cast<float>(y) + 0.5f - radius;
            const float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            if (coverage <= 0.0f)
                continue;
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(diameter) +
                                    static_cast<std::size_t>(x)) *
                                   4;
            image.pixels[at + 0] = channel(color.r);
            image.pixels[at + 1] = channel(color.g);
            image.pixels[at + 2] = channel(color.b);
            image.pixels[at + 3] = channel(color.a * coverage);
        }
    return std::make_shared<const engine::Image>(std::move(image));
}

} // namespace support
