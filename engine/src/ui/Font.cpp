// UI text through SDL_ttf. It needs no SDL video, so texts render the same with or without a window.
#include "engine/ui/Font.h"

#include "SdlTtfLibrary.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"

#include <SDL.h>

#include <algorithm>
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
        Image plain = ToImage(*surface);
        SDL_FreeSurface(surface);
        pictures.outlineWidth = Text::OutlineWidth(pixelSize);
        pictures.outlined = std::make_shared<const Image>(Text::WithOutline(plain, pictures.outlineWidth));
        pictures.plain = std::make_shared<const Image>(std::move(plain));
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
            if (const GlyphPictures& glyph = Glyph(*face, TakeCodePoint(line), pixelSize); glyph.plain)
                width += static_cast<float>(glyph.plain->width);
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
    for (const bool outlinePass : {true, false})
    {
        if (outlinePass && !outlined)
            continue;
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
                    if (!glyph.plain)
                        continue;
                    const auto shift = static_cast<float>(outlinePass ? glyph.outlineWidth : 0);
                    placed.push_back({x - shift, y - shift, outlinePass ? glyph.outlined : glyph.plain});
                    x += static_cast<float>(glyph.plain->width);
                }
            });
    }
    return {widest, lineSkip * static_cast<float>(lines)};
}

} // namespace engine
