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
constexpr std::size_t kMaxPictureBytes = 32u * 1024u * 1024u;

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
        if (Picture sharp = Load(name, m_Density))
            return sharp;
    return GetBase(name);
}

Picture PictureLibrary::GetBase(std::string_view name) const
{
    Picture picture = Load(name, 1);
    if (!picture)
    {
        const std::string key = LoadedKey(name, 0);
        if (m_Loaded.find(key) == m_Loaded.end())
        {
            Log::Warning("No picture named \"" + std::string(name) + "\" in " + m_Root.string());
            m_Loaded.emplace(key, Picture{});
        }
    }
    return picture;
}

Picture PictureLibrary::Load(std::string_view name, int density) const
{
    const std::string key = LoadedKey(name, density);
    if (auto found = m_Loaded.find(key); found != m_Loaded.end())
        return found->second;
    Picture picture;
    if (IsPlainName(name))
    {
        const std::filesystem::path file =
            m_Root / (std::to_string(density) + "x") / (std::string(name) + ".png");
        const FileText read = ReadRegularFileText(file, kMaxPictureBytes);
        if (read.text)
        {
            const std::string& bytes = *read.text;
            Image image =
                DecodePng({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, file.string());
            if (image.IsValid())
                picture = Picture{std::make_shared<const Image>(std::move(image)), density};
        }
    }
    m_Loaded.emplace(key, picture);
    return picture;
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

int PictureDensityForScreen(int width, int height)
{
    return std::min(width, height) >= 800 ? 2 : 1;
}

} // namespace engine
