// UI text through SDL_ttf. It needs no SDL video, so texts render the same with or without a window.
#include "engine/ui/Font.h"

#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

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
    TTF_Font* font = nullptr;

    ~Face()
    {
        TTF_CloseFont(font);
        TTF_Quit();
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
    if (TTF_Init() != 0)
    {
        if (!s_InitFailureLogged)
            Log::Error(std::string("SDL_ttf could not start, UI texts are not drawn: ") + TTF_GetError());
        s_InitFailureLogged = true;
        return nullptr;
    }
    // Any size opens the file; Render sets the size it needs.
    TTF_Font* font = TTF_OpenFontIndex(m_File.string().c_str(), 16, 0);
    if (!font)
    {
        Log::Error("Could not open the UI font " + m_File.string() +
                   ", texts using it are not drawn: " + TTF_GetError());
        TTF_Quit();
        return nullptr;
    }
    m_Face = std::make_unique<Face>();
    m_Face->font = font;
    return m_Face.get();
}

Image Font::Render(std::string_view utf8, int pixelSize, HorizontalAlignment alignment)
{
    if (utf8.empty() || pixelSize < 1)
        return {};
    Face* face = OpenedFace();
    if (!face)
        return {};
    if (TTF_SetFontSize(face->font, std::min(pixelSize, MaxPixelSize)) != 0)
        return {};
    TTF_SetFontWrappedAlign(face->font, WrappedAlign(alignment));
    const std::string text(utf8);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(face->font, text.c_str(),
                                                          SDL_Color{255, 255, 255, 255}, kWrapOnNewlinesOnly);
    if (!surface)
    {
        Log::Warning("Could not draw the UI text \"" + text + "\": " + TTF_GetError());
        return {};
    }
    Image image = ToImage(*surface);
    SDL_FreeSurface(surface);
    return image;
}

} // namespace engine
