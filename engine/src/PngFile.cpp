#include "engine/PngFile.h"

#include "engine/AtomicFileWriter.h"
#include "engine/Log.h"

#include <stb_image_write.h>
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
    if (!stbi_write_png_to_func(AppendBytes, &png, image.width, image.height, 4, image.pixels.data(), image.width * 4))
    {
        Log::Error("PNG not encoded: the encoder failed");
        png.clear();
    }
    return png;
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
