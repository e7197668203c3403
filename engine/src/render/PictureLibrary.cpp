#include "engine/render/PictureLibrary.h"

#include "engine/platform/FileText.h"
#include "engine/platform/Log.h"
#include "engine/render/PngFile.h"

#include <algorithm>
#include <utility>

namespace engine
{
namespace
{
// The largest picture file read: a full-screen background at double density stays well under it.
constexpr std::size_t kMaxPictureBytes = std::size_t{32} * 1024 * 1024;

Image DecodePictureFile(const std::filesystem::path& file)
{
    const FileText read = ReadRegularFileText(file, kMaxPictureBytes);
    if (!read.text)
        return {};
    const std::string& bytes = *read.text;
    return DecodePng({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, file.string());
}

// The picture's size alone, its pixels marked as let go: they are decoded again when first drawn.
Image PictureFileSize(const std::filesystem::path& file)
{
    const FileText read = ReadRegularFileText(file, kMaxPictureBytes);
    if (!read.text)
        return {};
    const std::string& bytes = *read.text;
    const auto size =
        ReadPngSize({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, file.string());
    if (!size || size->width <= 0 || size->height <= 0)
        return {};
    Image image;
    image.width = size->width;
    image.height = size->height;
    image.pixelsReleased = true;
    return image;
}

std::string LoadedKey(std::string_view name, int density)
{
    return std::to_string(density) + "x/" + std::string(name);
}

// Names are plain file names: a path in one could read outside the library.
bool IsPlainName(std::string_view name)
{
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name != "." && name != "..";
}
} // namespace

Sprite Picture::ToSprite(float basePixelsPerUnit, Vec2 pivot) const
{
    return Sprite::FromImage(image, basePixelsPerUnit * static_cast<float>(density), pivot);
}

PictureLibrary::PictureLibrary(std::filesystem::path root, int density)
    : m_Root(std::move(root)), m_Density(std::clamp(density, 1, 2))
{
}

Picture PictureLibrary::Get(std::string_view name) const
{
    if (m_Density > 1)
        if (Picture sharp = Load(name, m_Density, false))
            return sharp;
    return Base(name, false);
}

Picture PictureLibrary::GetUndecoded(std::string_view name) const
{
    if (m_Density > 1)
        if (Picture sharp = Load(name, m_Density, false, Decode::WhenShown))
            return sharp;
    return Base(name, false, Decode::WhenShown);
}

Picture PictureLibrary::GetBase(std::string_view name) const
{
    return Base(name, true);
}

Picture PictureLibrary::GetDraft(std::string_view name) const
{
    return Base(name, false);
}

Picture PictureLibrary::Base(std::string_view name, bool readable, Decode decode) const
{
    Picture picture = Load(name, 1, readable, decode);
    if (!picture)
    {
        const std::string key = LoadedKey(name, 0);
        if (m_Loaded.find(key) == m_Loaded.end())
        {
            Log::Warning("No picture named \"" + std::string(name) + "\" in " + m_Root.string());
            m_Loaded.emplace(key, Entry{});
        }
    }
    return picture;
}

Picture PictureLibrary::Load(std::string_view name, int density, bool readable, Decode decode) const
{
    const std::string key = LoadedKey(name, density);
    if (auto found = m_Loaded.find(key); found != m_Loaded.end())
    {
        Entry& entry = found->second;
        if (readable && entry.image && !std::exchange(entry.readable, true))
            RestorePixels(*entry.image);
        return Picture{entry.image, entry.density};
    }
    Entry entry{nullptr, density, readable};
    if (IsPlainName(name))
    {
        Image image = decode == Decode::Now ? DecodePictureFile(File(name, density))
                                            : PictureFileSize(File(name, density));
        if (image.IsValid())
            entry.image = std::make_shared<Image>(std::move(image));
    }
    m_Loaded.emplace(key, entry);
    return Picture{entry.image, density};
}

std::filesystem::path PictureLibrary::File(std::string_view name, int density) const
{
    return m_Root / (std::to_string(density) + "x") / (std::string(name) + ".png");
}

void PictureLibrary::ReleaseUnused()
{
    std::erase_if(m_Loaded, [](const auto& entry)
                  { return entry.second.image && entry.second.image.use_count() == 1; });
}

std::size_t PictureLibrary::LoadedCount() const
{
    return static_cast<std::size_t>(std::count_if(
        m_Loaded.begin(), m_Loaded.end(), [](const auto& entry) { return entry.second.image != nullptr; }));
}

std::size_t PictureLibrary::ReleaseUploadedPixels(const std::function<bool(const Image&)>& uploaded) const
{
    std::size_t freed = 0;
    for (auto& [key, entry] : m_Loaded)
    {
        Image* image = entry.image.get();
        if (!image || entry.readable || !image->HasPixels() || !uploaded(*image))
            continue;
        freed += image->pixels.capacity();
        std::vector<std::uint8_t>().swap(image->pixels);
        image->pixelsReleased = true;
    }
    return freed;
}

void PictureLibrary::TakeOver(PictureLibrary&& decoded) const
{
    m_Loaded.merge(decoded.m_Loaded);
}

bool PictureLibrary::RestorePixels(const Image& image) const
{
    if (image.HasPixels())
        return true;
    const auto found =
        std::find_if(m_Loaded.begin(), m_Loaded.end(),
                     [&image](const auto& entry) { return entry.second.image.get() == &image; });
    if (found == m_Loaded.end())
        return false;
    Image decoded = DecodePictureFile(m_Root / (found->first + ".png"));
    Image& kept = *found->second.image;
    // The file changed under a running game: the size that sprites were made with must hold.
    if (decoded.width != kept.width || decoded.height != kept.height || !decoded.HasPixels())
        return false;
    kept.pixels = std::move(decoded.pixels);
    kept.pixelsReleased = false;
    return true;
}

int PictureDensityForScreen(int width, int height)
{
    return std::min(width, height) >= 800 ? 2 : 1;
}

} // namespace engine
