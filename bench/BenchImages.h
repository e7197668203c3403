#pragma once

#include "engine/geometry/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

/// A size × size disc of one colour whose edge fades over 1/sharpness of its radius: the benchmarks'
/// stand-in for rocks, pickups and particles.
inline std::shared_ptr<const engine::Image> SoftDiscImage(int size, std::array<std::uint8_t, 3> rgb,
                                                          float sharpness)
{
    auto image = std::make_shared<engine::Image>();
    image->width = size;
    image->height = size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float alpha = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) * sharpness, 0.0f, 1.0f);
            image->pixels.insert(image->pixels.end(),
                                 {rgb[0], rgb[1], rgb[2], static_cast<std::uint8_t>(alpha * 255.0f)});
        }
    return image;
}
