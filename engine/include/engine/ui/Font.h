#pragma once

#include "engine/geometry/Image.h"
#include "engine/math/Math.h"
#include "engine/ui/TextAlignment.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{

/// A font file that turns UTF-8 text into pictures. Opened on first use; a file that cannot be opened
/// logs one error and renders nothing from then on. Main thread only.
class Font
{
public:
    /// A font read from the given file (the first face of a collection).
    explicit Font(std::filesystem::path file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The font UI texts use unless told otherwise, shared by all of them: the one installed face that
    /// covers Latin (Polish and Turkish included), Cyrillic and Chinese.
    static const std::shared_ptr<Font>& Default();
    /// Where the default font is installed.
    static std::filesystem::path DefaultPath();

    /// White text with its coverage in alpha, so a draw colour tints it. Lines break at "\n" only and
    /// stand against each other as the alignment says. Empty when the text is empty, the size is below
    /// one pixel or the font is not available; sizes above MaxPixelSize are drawn at that size.
    Image Render(std::string_view utf8, int pixelSize, HorizontalAlignment alignment);
    /// Whether the font file could be opened; opens it on the first call.
    bool IsAvailable();
    /// The characters of the UTF-8 text that the font has no glyph for, each once, in the order they first
    /// appear: what would show as empty boxes. Line breaks need none. Bytes that are not UTF-8 count as
    /// U+FFFD, and every character counts when the font is not available.
    std::vector<char32_t> MissingGlyphs(std::string_view utf8);

    /// One character's picture in a laid-out run of glyphs, from the run's top-left corner in pixels (y
    /// downwards). The picture holds only the glyph's ink (drawn pixels), placed where it lies in the
    /// glyph's cell; with an outline it is larger by the outline's width on every side and its place
    /// moves out by as much.
    struct PlacedGlyph
    {
        float x = 0.0f;
        float y = 0.0f;
        std::shared_ptr<const Image> image;
    };
    /// Lays the UTF-8 text out glyph by glyph from pictures kept per character and size, so that a text
    /// which changes every frame, a counter, draws without a picture of its own. Lines break at "\n"
    /// and stand against each other as the alignment says; no kerning. The glyphs go into `placed` (the
    /// outlines, when asked for, all before the glyphs they frame, which a single line leaves out where the
    /// next glyph's outline does not reach them); the run's size in pixels is returned.
    Vec2 LayoutGlyphs(std::string_view utf8, int pixelSize, HorizontalAlignment alignment, bool outlined,
                      std::vector<PlacedGlyph>& placed);
    /// Glyph pictures kept at most; past it the kept ones are dropped and drawn again as needed.
    static constexpr std::size_t GlyphCacheLimit = 512;

    /// The largest size in pixels that Render draws, so a junk size cannot ask for a giant picture.
    static constexpr int MaxPixelSize = 1024;

private:
    struct Face;

    Face* OpenedFace();

    /// A glyph's ink, cut out of its cell: empty for a glyph that draws nothing (a space).
    struct Ink
    {
        std::shared_ptr<const Image> image;
        int left = 0;
        int top = 0;
    };
    struct GlyphPictures
    {
        bool rendered = false;
        /// The cell's width, how far the glyph moves the next one on.
        int advance = 0;
        Ink plain;
        /// From the cell's top-left corner, which the outline moves out by its width.
        Ink outlined;
        /// The outlined picture with the glyph drawn over it once more, in one picture.
        Ink filled;
    };
    /// A glyph placed in the run being laid out: its cell's top-left corner, and whether its own picture
    /// goes over all the outlines again.
    struct LaidGlyph
    {
        float x = 0.0f;
        float y = 0.0f;
        GlyphPictures glyph;
        bool drawnAgain = false;
    };
    const GlyphPictures& Glyph(Face& face, char32_t character, int pixelSize);
    void MarkGlyphsDrawnAgain(bool singleLine);
    static PlacedGlyph PlacedAt(const LaidGlyph& laid, const Ink& ink);
    static void Place(const LaidGlyph& laid, const Ink& ink, std::vector<PlacedGlyph>& placed);

    std::filesystem::path m_File;
    std::map<std::pair<char32_t, int>, GlyphPictures> m_Glyphs;
    std::unique_ptr<Face> m_Face;
    /// The run being laid out, kept for its room.
    std::vector<LaidGlyph> m_Laid;
    bool m_OpenTried = false;
};

} // namespace engine
