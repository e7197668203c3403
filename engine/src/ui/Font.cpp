// UI text through SDL_ttf. It needs no SDL video, so texts render the same with or without a window.
#include "engine/ui/Font.h"

#include "SdlTtfLibrary.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace engine
{
namespace
{
// Each Font starts SDL_ttf for itself (it counts starts), but a failure to start is one fault of the
// machine, not of each font: it is logged once.
bool s_InitFailureLogged = false;

constexpr int kWrapOnNewlinesOnly = 0;

int WrappedAlign(HorizontalAlignment alignment)
{
    switch (alignment)
    {
    case HorizontalAlignment::Left:
        return TTF_WRAPPED_ALIGN_LEFT;
    case HorizontalAlignment::Right:
        return TTF_WRAPPED_ALIGN_RIGHT;
    case HorizontalAlignment::Center:
        break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

constexpr char32_t kReplacementCharacter = 0xFFFD;

/// The smallest part of the picture that holds every pixel it draws, and where that part starts; no
/// picture for one that draws nothing. The UI pays for every pixel of a glyph's rectangle, drawn or not.
std::shared_ptr<const Image> CropToInk(const Image& image, int& left, int& top)
{
    int right = -1;
    int bottom = -1;
    left = image.width;
    top = image.height;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                              static_cast<std::size_t>(x)) *
                                 4 +
                             3] != 0)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return nullptr;
    auto ink = std::make_shared<Image>();
    ink->width = right - left + 1;
    ink->height = bottom - top + 1;
    ink->pixels.reserve(static_cast<std::size_t>(ink->width) * static_cast<std::size_t>(ink->height) * 4);
    for (int y = top; y <= bottom; ++y)
    {
        const auto row =
            image.pixels.begin() +
            static_cast<std::ptrdiff_t>((static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                         static_cast<std::size_t>(left)) *
                                        4);
        ink->pixels.insert(ink->pixels.end(), row, row + static_cast<std::ptrdiff_t>(ink->width) * 4);
    }
    return ink;
}

/// The glyph drawn once more over its outlined picture (which holds it already, over the ring), as one
/// picture: what the screen shows of the two drawn one over the other.
Image GlyphOverItsOutline(const Image& glyph, Image outline, int outlineWidth)
{
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
        {
            const float cover = static_cast<float>(glyph.Alpha(x, y)) / 255.0f;
            std::uint8_t* pixel = &outline.pixels[(static_cast<std::size_t>(y + outlineWidth) *
                                                       static_cast<std::size_t>(outline.width) +
                                                   static_cast<std::size_t>(x + outlineWidth)) *
                                                  4];
            const float below = static_cast<float>(pixel[3]) / 255.0f;
            const float alpha = cover + below * (1.0f - cover);
            if (!(alpha > 0.0f))
                continue;
            for (int channel = 0; channel < 3; ++channel)
            {
                const float shade = static_cast<float>(pixel[channel]) / 255.0f;
                pixel[channel] = static_cast<std::uint8_t>(
                    std::lround((cover + shade * below * (1.0f - cover)) / alpha * 255.0f));
            }
            pixel[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
    return outline;
}

struct InkRect
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

InkRect RectOf(const Font::PlacedGlyph& glyph)
{
    return {glyph.x, glyph.y, glyph.x + static_cast<float>(glyph.image->width),
            glyph.y + static_cast<float>(glyph.image->height)};
}

bool Overlap(const InkRect& a, const InkRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

/// The code point of the UTF-8 sequence at the front of the text, which it then drops; U+FFFD for a byte
/// that starts no valid sequence (overlong forms and surrogates included), which drops that byte alone.
char32_t TakeCodePoint(std::string_view& text)
{
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 1;
    char32_t point = lead;
    char32_t smallest = 0;
    if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        point = lead & 0x07u;
        smallest = 0x10000;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        point = lead & 0x0Fu;
        smallest = 0x800;
    }
    else if (lead >= 0xC2 && lead <= 0xDF)
    {
        length = 2;
        point = lead & 0x1Fu;
        smallest = 0x80;
    }
    else if (lead >= 0x80)
    {
        text.remove_prefix(1);
        return kReplacementCharacter;
    }
    if (text.size() < length)
    {
        text.remove_prefix(1);
        return kReplacementCharacter;
    }
    for (std::size_t i = 1; i < length; ++i)
    {
        if ((byte(i) & 0xC0u) != 0x80u)
        {
            text.remove_prefix(1);
            return kReplacementCharacter;
        }
        point = (point << 6) | (byte(i) & 0x3Fu);
    }
    if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
    {
        text.remove_prefix(1);
        return kReplacementCharacter;
    }
    text.remove_prefix(length);
    return point;
}

/// The surface's pixels as RGBA rows from the top; empty when the conversion fails.
Image ToImage(SDL_Surface& surface)
{
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba)
        return {};
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    image.pixels.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(image.pixels.data() + rowBytes * static_cast<std::size_t>(row),
                    source + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(row), rowBytes);
    SDL_FreeSurface(rgba);
    return image;
}
} // namespace

struct Font::Face
{
    const detail::SdlTtfLibrary& ttf;
    TTF_Font* font = nullptr;

    Face(const detail::SdlTtfLibrary& library, TTF_Font* opened) : ttf(library), font(opened) {}
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face()
    {
        ttf.CloseFont(font);
        ttf.Quit();
    }
};

Font::Font(std::filesystem::path file) : m_File(std::move(file)) {}

Font::~Font() = default;

const std::shared_ptr<Font>& Font::Default()
{
    static const std::shared_ptr<Font> font = std::make_shared<Font>(DefaultPath());
    return font;
}

std::filesystem::path Font::DefaultPath()
{
    return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

bool Font::IsAvailable()
{
    return OpenedFace() != nullptr;
}

Font::Face* Font::OpenedFace()
{
    if (m_OpenTried)
        return m_Face.get();
    m_OpenTried = true;
    std::string loadError;
    const detail::SdlTtfLibrary* ttf = detail::LoadSdlTtf(loadError);
    if (!ttf || ttf->Init() != 0)
    {
        if (!s_InitFailureLogged)
            Log::Error(std::string("SDL_ttf could not start, UI texts are not drawn: ") +
                       (ttf ? std::string(TTF_GetError()) : loadError));
        s_InitFailureLogged = true;
        return nullptr;
    }
    // Any size opens the file; Render sets the size it needs.
    TTF_Font* font = ttf->OpenFontIndex(m_File.string().c_str(), 16, 0);
    if (!font)
    {
        Log::Error("Could not open the UI font " + m_File.string() +
                   ", texts using it are not drawn: " + TTF_GetError());
        ttf->Quit();
        return nullptr;
    }
    m_Face = std::make_unique<Face>(*ttf, font);
    return m_Face.get();
}

std::vector<char32_t> Font::MissingGlyphs(std::string_view utf8)
{
    Face* face = OpenedFace();
    std::vector<char32_t> missing;
    while (!utf8.empty())
    {
        const std::size_t before = utf8.size();
        const char32_t point = TakeCodePoint(utf8);
        // A decoding failure takes one byte; a real U+FFFD in the text takes three.
        const bool broken = point == kReplacementCharacter && before - utf8.size() == 1;
        if (point == U'\n')
            continue;
        const bool provided = !broken && face && face->ttf.GlyphIsProvided32(face->font, point) != 0;
        if (!provided && std::find(missing.begin(), missing.end(), point) == missing.end())
            missing.push_back(point);
    }
    return missing;
}

Image Font::Render(std::string_view utf8, int pixelSize, HorizontalAlignment alignment)
{
    if (utf8.empty() || pixelSize < 1)
        return {};
    Face* face = OpenedFace();
    if (!face)
        return {};
    if (face->ttf.SetFontSize(face->font, std::min(pixelSize, MaxPixelSize)) != 0)
        return {};
    face->ttf.SetFontWrappedAlign(face->font, WrappedAlign(alignment));
    const std::string text(utf8);
    SDL_Surface* surface = face->ttf.RenderUtf8BlendedWrapped(
        face->font, text.c_str(), SDL_Color{255, 255, 255, 255}, kWrapOnNewlinesOnly);
    if (!surface)
    {
        Log::Warning("Could not draw the UI text \"" + text + "\": " + TTF_GetError());
        return {};
    }
    Image image = ToImage(*surface);
    SDL_FreeSurface(surface);
    return image;
}

void Font::MarkGlyphsDrawnAgain(bool singleLine)
{
    // Drawn over every outline, a glyph cannot lose to a neighbour's ring. On a single line only the next
    // glyph's outline, drawn after this one's, can reach its ink; those that it does not reach are drawn in
    // one picture, outline and glyph together as the two showed one over the other.
    for (std::size_t i = 0; i < m_Laid.size(); ++i)
    {
        LaidGlyph& laid = m_Laid[i];
        if (!laid.glyph.plain.image)
            continue;
        if (!singleLine || i + 1 == m_Laid.size())
        {
            laid.drawnAgain = !singleLine;
            continue;
        }
        const LaidGlyph& next = m_Laid[i + 1];
        laid.drawnAgain = next.glyph.outlined.image && Overlap(RectOf(PlacedAt(next, next.glyph.outlined)),
                                                               RectOf(PlacedAt(laid, laid.glyph.plain)));
    }
}

Font::PlacedGlyph Font::PlacedAt(const LaidGlyph& laid, const Ink& ink)
{
    return {laid.x + static_cast<float>(ink.left), laid.y + static_cast<float>(ink.top), ink.image};
}

void Font::Place(const LaidGlyph& laid, const Ink& ink, std::vector<PlacedGlyph>& placed)
{
    if (ink.image)
        placed.push_back(PlacedAt(laid, ink));
}

const Font::GlyphPictures& Font::Glyph(Face& face, char32_t character, int pixelSize)
{
    const auto key = std::make_pair(character, pixelSize);
    if (const auto kept = m_Glyphs.find(key); kept != m_Glyphs.end())
        return kept->second;
    if (m_Glyphs.size() >= GlyphCacheLimit)
        m_Glyphs.clear();
    GlyphPictures pictures;
    if (SDL_Surface* surface = face.ttf.RenderGlyph32Blended(face.font, static_cast<Uint32>(character),
                                                             SDL_Color{255, 255, 255, 255}))
    {
        const Image plain = ToImage(*surface);
        SDL_FreeSurface(surface);
        const int outlineWidth = Text::OutlineWidth(pixelSize);
        pictures.rendered = true;
        pictures.advance = plain.width;
        pictures.plain.image = CropToInk(plain, pictures.plain.left, pictures.plain.top);
        const Image outline = Text::WithOutline(plain, outlineWidth);
        pictures.outlined.image = CropToInk(outline, pictures.outlined.left, pictures.outlined.top);
        pictures.filled.image = CropToInk(GlyphOverItsOutline(plain, outline, outlineWidth),
                                          pictures.filled.left, pictures.filled.top);
        for (Ink* ink : {&pictures.outlined, &pictures.filled})
        {
            ink->left -= outlineWidth;
            ink->top -= outlineWidth;
        }
    }
    return m_Glyphs.emplace(key, std::move(pictures)).first->second;
}

Vec2 Font::LayoutGlyphs(std::string_view utf8, int pixelSize, HorizontalAlignment alignment, bool outlined,
                        std::vector<PlacedGlyph>& placed)
{
    placed.clear();
    Face* face = OpenedFace();
    if (!face || utf8.empty() || pixelSize < 1 ||
        face->ttf.SetFontSize(face->font, std::min(pixelSize, MaxPixelSize)) != 0)
        return {};
    const auto lineWidth = [&](std::string_view line)
    {
        float width = 0.0f;
        while (!line.empty())
            if (const GlyphPictures& glyph = Glyph(*face, TakeCodePoint(line), pixelSize); glyph.rendered)
                width += static_cast<float>(glyph.advance);
        return width;
    };
    // Calls the visitor with each line and its index.
    const auto forEachLine = [utf8](const auto& visit)
    {
        std::string_view rest = utf8;
        for (int index = 0;; ++index)
        {
            const std::string_view line = rest.substr(0, rest.find('\n'));
            visit(line, index);
            if (line.size() == rest.size())
                return index + 1;
            rest.remove_prefix(line.size() + 1);
        }
    };
    float widest = 0.0f;
    const int lines =
        forEachLine([&](std::string_view line, int) { widest = std::max(widest, lineWidth(line)); });
    const auto lineSkip = static_cast<float>(face->ttf.FontLineSkip(face->font));
    m_Laid.clear();
    forEachLine(
        [&](std::string_view line, int index)
        {
            const float width = lineWidth(line);
            float x = alignment == HorizontalAlignment::Left    ? 0.0f
                      : alignment == HorizontalAlignment::Right ? widest - width
                                                                : (widest - width) * 0.5f;
            const float y = lineSkip * static_cast<float>(index);
            while (!line.empty())
            {
                const GlyphPictures& glyph = Glyph(*face, TakeCodePoint(line), pixelSize);
                if (!glyph.rendered)
                    continue;
                m_Laid.push_back({x, y, glyph, false});
                x += static_cast<float>(glyph.advance);
            }
        });
    if (outlined)
    {
        MarkGlyphsDrawnAgain(lines == 1);
        for (const LaidGlyph& laid : m_Laid)
            Place(laid, laid.drawnAgain ? laid.glyph.outlined : laid.glyph.filled, placed);
    }
    for (const LaidGlyph& laid : m_Laid)
        if (!outlined || laid.drawnAgain)
            Place(laid, laid.glyph.plain, placed);
    // The laid glyphs hold their pictures only until the next layout.
    m_Laid.clear();
    return {widest, lineSkip * static_cast<float>(lines)};
}

} // namespace engine
