#pragma once

// The UI's small pictures (glyphs, icons, buttons) copied into one texture, so that a screen of them is
// drawn in one draw instead of one per picture: a software rasteriser pays for every draw on every tile
// it touches. Larger pictures keep their own textures.
#include "GlFunctions.h"
#include "engine/geometry/Image.h"
#include "engine/render/AtlasLayout.h"
#include "engine/render/PictureLibrary.h"
#include "engine/ui/UiDrawList.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::detail
{

class GlUiAtlas
{
public:
    /// Texture coordinates of a picture in the atlas, and the part of the picture that draws anything (its
    /// ink: texels from its left and bottom edges, the right and top ones excluded; none when left and right
    /// meet). A rasteriser pays for every pixel of an item's rectangle, drawn or not.
    struct Region
    {
        float u0 = 0.0f;
        float v0 = 0.0f;
        float u1 = 1.0f;
        float v1 = 1.0f;
        int inkLeft = 0;
        int inkBottom = 0;
        int inkRight = 1;
        int inkTop = 1;
    };

    explicit GlUiAtlas(const GlFunctions& gl) : m_Gl(gl) {}
    GlUiAtlas(const GlUiAtlas&) = delete;
    GlUiAtlas& operator=(const GlUiAtlas&) = delete;

    /// Copies in the pictures of this frame's items that are not in yet. When they do not fit, the atlas
    /// starts over with only this frame's pictures, larger if need be, up to its largest size; what still
    /// does not fit is drawn from its own texture. The atlas is made once a frame has something for it (a
    /// loading screen of full-screen pictures has not).
    void Prepare(const std::vector<UiDrawItem>& items);
    /// Where an item's picture lies in the atlas (a solid rectangle's: a white patch); nothing when it
    /// is drawn from its own texture. Valid until the next Prepare.
    std::optional<Region> RegionOf(const std::shared_ptr<const Image>& image) const;
    GLuint Texture() const { return m_Texture; }
    /// Whether the atlas holds a copy of the picture's pixels, which it may then let go.
    bool Holds(const Image& image) const;
    /// Where a picture whose pixels were let go gets them back when the atlas starts over.
    void SetPixelSource(const PictureLibrary* pictures) { m_PixelSource = pictures; }
    /// Whether pictures were copied in since the last call.
    bool TakeNewUploads() { return std::exchange(m_NewUploads, false); }
    /// Deletes the texture; the context must be current.
    void Release();

private:
    struct Entry
    {
        std::weak_ptr<const Image> image;
        Region region;
    };

    static bool Takes(const Image& image);
    /// A solid rectangle reads the atlas's white patch; a small picture goes into it.
    static bool WantsAtlas(const std::vector<UiDrawItem>& items);
    bool PlaceAll(const std::vector<UiDrawItem>& items);
    bool PlaceTallestFirst(const std::vector<UiDrawItem>& items);
    static int SmallestStepFor(const std::vector<UiDrawItem>& items);
    bool HoldsGonePictures() const;
    const Entry* Find(const Image& image) const;
    bool Insert(const std::shared_ptr<const Image>& image);
    void StartOver(int sizeStep);
    void Upload(const Image& image, AtlasLayout::Spot spot);
    Region RegionAt(AtlasLayout::Spot spot, int width, int height) const;
    static void FindInk(const Image& image, Region& region);

    const GlFunctions& m_Gl;
    const PictureLibrary* m_PixelSource = nullptr;
    bool m_NewUploads = false;
    GLuint m_Texture = 0;
    AtlasLayout m_Layout{1, 1};
    /// Which of the atlas's sizes it has, from the smallest.
    int m_SizeStep = 0;
    std::unordered_map<const Image*, Entry> m_Entries;
    Region m_White;
    std::vector<std::uint8_t> m_Staging;
    std::vector<const std::shared_ptr<const Image>*> m_PlacingOrder;
};

} // namespace engine::detail
