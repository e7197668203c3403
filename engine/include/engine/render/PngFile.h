#pragma once

#include "engine/geometry/Image.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// The image as PNG bytes; empty (with an error in the log) for an invalid image. Slow for large pictures
/// (up to a second for a full-HD frame): never on the frame path.
std::vector<std::uint8_t> EncodePng(const Image& image);

/// The largest picture DecodePng decodes: a side of at most this many pixels...
inline constexpr int MaxPngSide = 8192;
/// ...and at most this many pixels in all (64 MB decoded). The game's largest pictures are 1440 x 2560.
inline constexpr std::int64_t MaxPngPixels = 4096 * 4096;

/// A picture's size, read from its PNG header without decoding it.
struct PngSize
{
    int width = 0;
    int height = 0;
};

/// The size a PNG's header gives; nothing, with the reason in the log, for bytes that are not a PNG or
/// whose header gives a picture larger than the limits above. `source` names where the bytes came from.
std::optional<PngSize> ReadPngSize(std::span<const std::uint8_t> png, std::string_view source = {});

/// The picture in PNG bytes (8-bit RGBA, top row first); an empty image, with the reason in the log, for
/// bytes that are not a readable PNG or whose header gives a picture larger than the limits above (checked
/// before anything is decoded). `source` names where the bytes came from, for the log.
Image DecodePng(std::span<const std::uint8_t> png, std::string_view source = {});

/// Writes PNG bytes to a file, replacing it safely (see AtomicFileWriter) and creating its folder; false,
/// with the reason in the log, when it cannot.
bool WritePngFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& png);

} // namespace engine
