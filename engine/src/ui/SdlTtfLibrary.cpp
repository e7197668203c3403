#include "SdlTtfLibrary.h"

#include <SDL.h>

#include <optional>
#include <string>

namespace engine::detail
{
namespace
{
#ifndef __EMSCRIPTEN__
constexpr const char* kLibraryFile = "libSDL2_ttf-2.0.so.0";

template <class Function> bool Find(void* library, const char* name, Function& entry, std::string& missing)
{
    entry = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    if (!entry && missing.empty())
        missing = name;
    return entry != nullptr;
}

std::optional<SdlTtfLibrary> Load(std::string& error)
{
    // Never unloaded: fonts may be opened again at any time until the process ends.
    void* library = SDL_LoadObject(kLibraryFile);
    if (!library)
    {
        error = std::string(kLibraryFile) + " could not be loaded: " + SDL_GetError();
        return std::nullopt;
    }
    SdlTtfLibrary ttf;
    std::string missing;
    const bool complete =
        Find(library, "TTF_Init", ttf.Init, missing) && Find(library, "TTF_Quit", ttf.Quit, missing) &&
        Find(library, "TTF_OpenFontIndex", ttf.OpenFontIndex, missing) &&
        Find(library, "TTF_CloseFont", ttf.CloseFont, missing) &&
        Find(library, "TTF_GlyphIsProvided32", ttf.GlyphIsProvided32, missing) &&
        Find(library, "TTF_SetFontSize", ttf.SetFontSize, missing) &&
        Find(library, "TTF_SetFontWrappedAlign", ttf.SetFontWrappedAlign, missing) &&
        Find(library, "TTF_FontLineSkip", ttf.FontLineSkip, missing) &&
        Find(library, "TTF_RenderUTF8_Blended_Wrapped", ttf.RenderUtf8BlendedWrapped, missing) &&
        Find(library, "TTF_RenderGlyph32_Blended", ttf.RenderGlyph32Blended, missing);
    if (!complete)
    {
        error = std::string(kLibraryFile) + " has no " + missing + " (too old an SDL_ttf)";
        return std::nullopt;
    }
    return ttf;
}
#else
std::optional<SdlTtfLibrary> Load(std::string& /*error*/)
{
    return SdlTtfLibrary{&TTF_Init,
                         &TTF_Quit,
                         &TTF_OpenFontIndex,
                         &TTF_CloseFont,
                         &TTF_GlyphIsProvided32,
                         &TTF_SetFontSize,
                         &TTF_SetFontWrappedAlign,
                         &TTF_FontLineSkip,
                         &TTF_RenderUTF8_Blended_Wrapped,
                         &TTF_RenderGlyph32_Blended};
}
#endif
} // namespace

const SdlTtfLibrary* LoadSdlTtf(std::string& error)
{
    static std::string failure;
    static const std::optional<SdlTtfLibrary> library = Load(failure);
    if (!library)
        error = failure;
    return library ? &*library : nullptr;
}

} // namespace engine::detail
