#pragma once

#include "engine/geometry/Image.h"
#include "engine/render/Sprite.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{

/// A picture from the library: the decoded image and how many of its pixels make one base pixel.
struct Picture
{
    std::shared_ptr<const Image> image;
    /// 1 for the base size, 2 for the double-density copy that sharp screens get.
    int density = 1;

    explicit operator bool() const { return image != nullptr; }
    /// A sprite of it at a base-size scale: the same world size whatever the density.
    Sprite ToSprite(float basePixelsPerUnit, Vec2 pivot = {0.5f, 0.5f}) const;
};

/// The game's rasterised pictures, by name: "<root>/<density>x/<name>.png", made from the vector sources
/// at build time. A picture is decoded once and shared for as long as something shows it: ReleaseUnused
/// lets go of those that nothing else holds (decoded again if asked for later). Once the renderer has
/// its own copy of a shown picture, its pixels can be let go too (ReleaseUploadedPixels), unless it was
/// asked for at base density to be read. A missing or unreadable picture gives an empty Picture and one
/// warning naming it; a missing double-density copy falls back to the base one. Main thread only.
class PictureLibrary
{
public:
    PictureLibrary() = default;
    PictureLibrary(std::filesystem::path root, int density);

    /// The picture at the library's density.
    Picture Get(std::string_view name) const;
    /// The picture at the library's density with only its size read: its pixels are decoded when the
    /// renderer first copies it, for a picture that most runs never show (a panel that only a crash
    /// opens). One that cannot be read then is drawn plain white.
    Picture GetUndecoded(std::string_view name) const;
    /// The picture at base density, whatever the screen: for what must not depend on it (colliders
    /// traced from a picture's outline). Its pixels stay readable for as long as it is kept.
    Picture GetBase(std::string_view name) const;
    /// The picture at base density, shown as Get's pictures are (its pixels go once uploaded): a stand-in
    /// on a sharp screen for a frame that should not wait for the double-density copy, which takes about
    /// four times as long to decode and to upload.
    Picture GetDraft(std::string_view name) const;

    /// Frees the pictures that only the library still holds. The engine calls it at the end of every
    /// frame: a scene load removes the old scene and builds the new one within one frame, so the pictures
    /// both use stay decoded across it.
    void ReleaseUnused();
    /// How many pictures are decoded and kept.
    std::size_t LoadedCount() const;

    /// Lets go of the pixels of the kept pictures that the renderer holds a copy of (`uploaded` says
    /// which), but not of those asked for with GetBase; the bytes freed.
    std::size_t ReleaseUploadedPixels(const std::function<bool(const Image&)>& uploaded) const;
    /// Takes the pictures another library of the same folder decoded (on another thread, say), at
    /// whichever density it decoded them, keeping its own where both have one.
    void TakeOver(PictureLibrary&& decoded) const;
    /// Decodes the pixels of one of the library's pictures again after they were let go, for a renderer
    /// that has no copy of them; false when the image is not the library's or cannot be read again.
    bool RestorePixels(const Image& image) const;

    const std::filesystem::path& Root() const { return m_Root; }
    int Density() const { return m_Density; }

private:
    struct Entry
    {
        /// Empty for a name found missing or unreadable.
        std::shared_ptr<Image> image;
        int density = 1;
        /// Asked for with GetBase: its pixels are read, so they stay.
        bool readable = false;
    };

    enum class Decode
    {
        Now,
        WhenShown,
    };

    Picture Base(std::string_view name, bool readable, Decode decode = Decode::Now) const;
    Picture Load(std::string_view name, int density, bool readable, Decode decode = Decode::Now) const;
    std::filesystem::path File(std::string_view name, int density) const;

    std::filesystem::path m_Root;
    int m_Density = 1;
    /// Decoded pictures, and names found missing or unreadable (kept so that the warning and the failed
    /// read are not repeated).
    mutable std::map<std::string, Entry, std::less<>> m_Loaded;
};

/// The density a screen of this size gets: double from a shorter side of 800 pixels up.
int PictureDensityForScreen(int width, int height);

} // namespace engine
