#include "engine/render/PngFile.h"

#include "engine/platform/AtomicFileWriter.h"
#include "engine/platform/Log.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <limits>
#include <string>
#include <string_view>

namespace engine
{
namespace
{
void AppendBytes(void* context, void* data, int size)
{
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}
} // namespace

std::vector<std::uint8_t> EncodePng(const Image& image)
{
    std::vector<std::uint8_t> png;
    if (!image.HasPixels())
    {
        Log::Error("PNG not encoded: the image of " + std::to_string(image.width) + "x" +
                   std::to_string(image.height) + " has no matching pixels");
        return png;
    }
    if (!stbi_write_png_to_func(AppendBytes, &png, image.width, image.height, 4, image.pixels.data(),
                                image.width * 4))
    {
        Log::Error("PNG not encoded: the encoder failed");
        png.clear();
    }
    return png;
}

std::optional<PngSize> ReadPngSize(std::span<const std::uint8_t> png, std::string_view source)
{
    const std::string from = source.empty() ? std::string() : " (" + std::string(source) + ")";
    if (png.empty() || png.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    {
        Log::Error("PNG not decoded" + from + ": " + (png.empty() ? "no bytes" : "too many bytes"));
        return std::nullopt;
    }
    PngSize size;
    int channels = 0;
    if (!stbi_info_from_memory(png.data(), static_cast<int>(png.size()), &size.width, &size.height,
                               &channels))
    {
        Log::Error("PNG not decoded" + from + ": " + stbi_failure_reason());
        return std::nullopt;
    }
    // The header alone says how much memory decoding takes: a few bytes may ask for gigabytes.
    if (size.width > MaxPngSide || size.height > MaxPngSide ||
        static_cast<std::int64_t>(size.width) * static_cast<std::int64_t>(size.height) > MaxPngPixels)
    {
        Log::Error("PNG not decoded" + from + ": its " + std::to_string(size.width) + "x" +
                   std::to_string(size.height) + " pixels are more than the " + std::to_string(MaxPngSide) +
                   " a side and " + std::to_string(MaxPngPixels) + " in all that a picture may have");
        return std::nullopt;
    }
    return size;
}

Image DecodePng(std::span<const std::uint8_t> png, std::string_view source)
{
    if (!ReadPngSize(png, source))
        return {};
    const std::string from = source.empty() ? std::string() : " (" + std::string(source) + ")";
    const int size = static_cast<int>(png.size());
    int channels = 0;
    Image image;
    stbi_uc* pixels = stbi_load_from_memory(png.data(), size, &image.width, &image.height, &channels, 4);
    if (!pixels)
    {
        Log::Error("PNG not decoded" + from + ": " + stbi_failure_reason());
        return {};
    }
    // Copied in one pass: a resize would clear the whole buffer before the copy wrote it again.
    const std::size_t bytes =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    image.pixels.assign(pixels, pixels + bytes);
    stbi_image_free(pixels);
    return image;
}

bool WritePngFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& png)
{
    if (png.empty())
    {
        Log::Error("PNG not written to " + path.string() + ": there are no bytes to write");
        return false;
    }
    const AtomicFileWriter::Result result =
        AtomicFileWriter(path).Write(std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    if (!result.written)
        Log::Error("PNG not written to " + path.string() + ": " + result.error);
    return result.written;
}

} // namespace engine
