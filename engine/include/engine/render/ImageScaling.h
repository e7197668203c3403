#pragma once

#include "engine/geometry/Image.h"

namespace engine
{

/// The image stretched to exactly width × height with bilinear filtering, each target pixel read at its
/// centre as the GPU reads a stretched texture (edges clamped). An invalid image or a size below 1 gives
/// an empty image.
Image ScaleImageBilinear(const Image& source, int width, int height);

} // namespace engine
