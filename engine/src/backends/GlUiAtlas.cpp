#include "GlUiAtlas.h"

#include <algorithm>
#include <cassert>
#include <iterator>

namespace engine::detail
{
namespace
{
// 1 MB holds a phone screen's HUD at base density; a double-density menu needs a little more, so the
// atlas doubles its width before its height rather than taking four times the room at once.
struct AtlasSize
{
    int width;
    int height;
};
constexpr AtlasSize kSizes[] = {{512, 512}, {1024, 512}, {1024, 1024}};
constexpr int kLargestStep = static_cast<int>(std::size(kSizes)) - 1;
// Bigger pictures (panels, an advert's) are few on a screen and would crowd out the glyphs.
constexpr int kLargestPictureSide = 256;
// Each picture is ringed by a copy of its edge pixels, so that filtering at its border reads what a
// texture of its own clamped to its edge would.
constexpr int kBorder = 1;
constexpr int kWhiteSide = 1;
} // namespace

void GlUiAtlas::Prepare(const std::vector<UiDrawItem>& items)
{
    if (!m_Texture && !WantsAtlas(items))
        return;
    if (m_Texture && PlaceAll(items))
        return;
    // Starting over only helps when pictures gone since free room or the atlas may grow: a screen with
    // more than the largest atlas holds would otherwise copy them all in again every frame.
    if (m_Texture && m_SizeStep == kLargestStep && !HoldsGonePictures())
        return;
    // From the smallest size that may hold them again, so that a screen that needed a larger atlas does
    // not keep it.
    StartOver(SmallestStepFor(items));
    while (!PlaceTallestFirst(items) && m_SizeStep < kLargestStep)
        StartOver(m_SizeStep + 1);
}

// Shelves leave room above the shorter pictures on them, and a text that changes brings a new picture
// each time: sizes that the screen's pictures would fill more than half of are not tried. At 80 % a
// double-density flight started over at the smallest size twice a second, copying everything in again.
int GlUiAtlas::SmallestStepFor(const std::vector<UiDrawItem>& items)
{
    constexpr double kMostFilled = 0.5;
    double area = 0.0;
    for (const UiDrawItem& item : items)
        if (item.image && Takes(*item.image))
            area += static_cast<double>(item.image->width + 2 * kBorder) * (item.image->height + 2 * kBorder);
    int step = 0;
    while (step < kLargestStep &&
           area > kMostFilled * static_cast<double>(kSizes[step].width) * kSizes[step].height)
        ++step;
    return step;
}

std::optional<GlUiAtlas::Region> GlUiAtlas::RegionOf(const std::shared_ptr<const Image>& image) const
{
    if (!m_Texture)
        return std::nullopt;
    if (!image || !image->IsValid())
        return m_White;
    const Entry* entry = Find(*image);
    return entry ? std::optional<Region>(entry->region) : std::nullopt;
}

void GlUiAtlas::Release()
{
    if (m_Texture)
        m_Gl.DeleteTextures(1, &m_Texture);
    m_Texture = 0;
    m_Entries.clear();
    m_Layout = AtlasLayout{1, 1};
    m_SizeStep = 0;
}

bool GlUiAtlas::Takes(const Image& image)
{
    return image.IsValid() && image.width <= kLargestPictureSide && image.height <= kLargestPictureSide;
}

bool GlUiAtlas::WantsAtlas(const std::vector<UiDrawItem>& items)
{
    return std::any_of(items.begin(), items.end(),
                       [](const UiDrawItem& item)
                       { return !item.image || !item.image->IsValid() || Takes(*item.image); });
}

bool GlUiAtlas::PlaceAll(const std::vector<UiDrawItem>& items)
{
    bool all = true;
    for (const UiDrawItem& item : items)
        if (item.image && Takes(*item.image) && !Holds(*item.image) && !Insert(item.image))
            all = false;
    return all;
}

// Shelves are as tall as the picture that opens them: placed tallest first, pictures of a height share a
// shelf instead of each kind opening one under a taller picture that comes later.
bool GlUiAtlas::PlaceTallestFirst(const std::vector<UiDrawItem>& items)
{
    m_PlacingOrder.clear();
    for (const UiDrawItem& item : items)
        if (item.image && Takes(*item.image))
            m_PlacingOrder.push_back(&item.image);
    std::stable_sort(m_PlacingOrder.begin(), m_PlacingOrder.end(),
                     [](const auto* a, const auto* b) { return (*a)->height > (*b)->height; });
    bool all = true;
    for (const std::shared_ptr<const Image>* image : m_PlacingOrder)
        if (!Holds(**image) && !Insert(*image))
            all = false;
    return all;
}

bool GlUiAtlas::HoldsGonePictures() const
{
    return std::any_of(m_Entries.begin(), m_Entries.end(),
                       [](const auto& entry) { return entry.second.image.expired(); });
}

bool GlUiAtlas::Holds(const Image& image) const
{
    return Find(image) != nullptr;
}

const GlUiAtlas::Entry* GlUiAtlas::Find(const Image& image) const
{
    const auto found = m_Entries.find(&image);
    // An entry whose image is gone may share the address of a new one.
    if (found == m_Entries.end() || found->second.image.lock().get() != &image)
        return nullptr;
    return &found->second;
}

bool GlUiAtlas::Insert(const std::shared_ptr<const Image>& image)
{
    // A picture that cannot be read again is left to its own texture, which shows what can be shown.
    if (!image->HasPixels() && !(m_PixelSource && m_PixelSource->RestorePixels(*image)))
        return true;
    const auto spot = m_Layout.Place(image->width + 2 * kBorder, image->height + 2 * kBorder);
    if (!spot)
        return false;
    Upload(*image, *spot);
    Region region = RegionAt(*spot, image->width, image->height);
    FindInk(*image, region);
    m_Entries[image.get()] = {image, region};
    m_NewUploads = true;
    return true;
}

void GlUiAtlas::StartOver(int sizeStep)
{
    assert(sizeStep >= 0 && sizeStep <= kLargestStep);
    const AtlasSize size = kSizes[sizeStep];
    m_Entries.clear();
    // Every picture placed from now on writes its own pixels and border: what was there stays unread.
    const bool resized = !m_Texture || m_SizeStep != sizeStep;
    m_SizeStep = sizeStep;
    m_Layout = AtlasLayout{size.width, size.height};
    if (!m_Texture)
        m_Gl.GenTextures(1, &m_Texture);
    m_Gl.BindTexture(GL_TEXTURE_2D, m_Texture);
    if (resized)
    {
        // Sampling first: the driver sizes the storage from the filter it has when the storage is made.
        m_Gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        m_Gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        m_Gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        m_Gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        m_Gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                        nullptr);
    }
    // Solid rectangles read the middle of a white patch, whatever the filter does around it.
    Image white;
    white.width = white.height = kWhiteSide;
    white.pixels.assign(4, 255);
    const auto spot = m_Layout.Place(kWhiteSide + 2 * kBorder, kWhiteSide + 2 * kBorder);
    assert(spot);
    Upload(white, *spot);
    m_White = RegionAt(*spot, kWhiteSide, kWhiteSide);
    const float middleU = (m_White.u0 + m_White.u1) * 0.5f;
    const float middleV = (m_White.v0 + m_White.v1) * 0.5f;
    m_White = {middleU, middleV, middleU, middleV};
}

// Images run from the top row and GL textures from the bottom one: rows go in reversed, as for a
// picture's own texture, with the edge pixels repeated into the border around them.
void GlUiAtlas::Upload(const Image& image, AtlasLayout::Spot spot)
{
    const int width = image.width + 2 * kBorder;
    const int height = image.height + 2 * kBorder;
    m_Staging.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int row = 0; row < height; ++row)
    {
        const int imageRow = image.height - 1 - std::clamp(row - kBorder, 0, image.height - 1);
        for (int column = 0; column < width; ++column)
        {
            const int imageColumn = std::clamp(column - kBorder, 0, image.width - 1);
            const std::uint8_t* from =
                &image.pixels[(static_cast<std::size_t>(imageRow) * static_cast<std::size_t>(image.width) +
                               static_cast<std::size_t>(imageColumn)) *
                              4];
            std::copy(from, from + 4,
                      &m_Staging[(static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                                  static_cast<std::size_t>(column)) *
                                 4]);
        }
    }
    m_Gl.BindTexture(GL_TEXTURE_2D, m_Texture);
    m_Gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    m_Gl.TexSubImage2D(GL_TEXTURE_2D, 0, spot.x, spot.y, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                       m_Staging.data());
}

void GlUiAtlas::FindInk(const Image& image, Region& region)
{
    region.inkLeft = image.width;
    region.inkBottom = image.height;
    region.inkRight = 0;
    region.inkTop = 0;
    for (int row = 0; row < image.height; ++row)
        for (int column = 0; column < image.width; ++column)
            if (image.pixels[(static_cast<std::size_t>(row) * static_cast<std::size_t>(image.width) +
                              static_cast<std::size_t>(column)) *
                                 4 +
                             3] != 0)
            {
                // The image's rows run from the top; the region's from the bottom.
                const int fromBottom = image.height - 1 - row;
                region.inkLeft = std::min(region.inkLeft, column);
                region.inkRight = std::max(region.inkRight, column + 1);
                region.inkBottom = std::min(region.inkBottom, fromBottom);
                region.inkTop = std::max(region.inkTop, fromBottom + 1);
            }
    if (region.inkRight <= region.inkLeft)
        region.inkLeft = region.inkRight = region.inkBottom = region.inkTop = 0;
}

GlUiAtlas::Region GlUiAtlas::RegionAt(AtlasLayout::Spot spot, int width, int height) const
{
    const auto atlasWidth = static_cast<float>(m_Layout.Width());
    const auto atlasHeight = static_cast<float>(m_Layout.Height());
    return {static_cast<float>(spot.x + kBorder) / atlasWidth,
            static_cast<float>(spot.y + kBorder) / atlasHeight,
            static_cast<float>(spot.x + kBorder + width) / atlasWidth,
            static_cast<float>(spot.y + kBorder + height) / atlasHeight};
}

} // namespace engine::detail
