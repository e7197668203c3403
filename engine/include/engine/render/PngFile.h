#pragma once

#include "engine/geometry/Image.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine
{

/// The image as PNG bytes; empty (with an error in the log) for an invalid image. Slow for large pictures
/// (up to a second for a full-HD frame): never on the frame path.
std::vector<std::uint8_t> EncodePng(const Image& image);

/// The picture in PNG bytes (8-bit RGBA, top row first); an empty image, with the reason in the log, for
/// bytes that are not a readable PNG.
Image DecodePng(std::span<const std::uint8_t> png);

/// Writes PNG bytes to a file, replacing it safely (see AtomicFileWriter) and creating its folder; false,
/// with the reason in the log, when it cannot.
bool WritePngFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& png);

} // namespace engine
