#include "engine/render/PngFile.h"

#include "engine/platform/AtomicFileWriter.h"
#include "engine/platform/Log.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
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
    if (!image.IsValid())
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

Image DecodePng(std::span<const std::uint8_t> png)
{
    Image image;
    int channels = 0;
    stbi_uc* pixels = png.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())
                          ? nullptr
                          : stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &image.width,
                                                  &image.height, &channels, 4);
    if (!pixels)
    {
        Log::Error(std::string("PNG not decoded: ") + (png.empty() ? "no bytes" : stbi_failure_reason()));
        return {};
    }
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    std::memcpy(image.pixels.data(), pixels, image.pixels.size());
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
