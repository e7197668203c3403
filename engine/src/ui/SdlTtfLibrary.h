#pragma once

// SDL_ttf's calls, from the library loaded when the first font opens rather than with the program: with
// FreeType, HarfBuzz and GLib it brings in a dozen libraries, whose loading (and the longer list of them
// that every later library's symbols are looked up in, the OpenGL driver's among them) would otherwise
// come before the first frame, which shows no text. The browser's build has it linked in.
#include <SDL_ttf.h>

#include <string>

namespace engine::detail
{

struct SdlTtfLibrary
{
    decltype(&TTF_Init) Init = nullptr;
    decltype(&TTF_Quit) Quit = nullptr;
    decltype(&TTF_OpenFontIndex) OpenFontIndex = nullptr;
    decltype(&TTF_CloseFont) CloseFont = nullptr;
    decltype(&TTF_GlyphIsProvided32) GlyphIsProvided32 = nullptr;
    decltype(&TTF_SetFontSize) SetFontSize = nullptr;
    decltype(&TTF_SetFontWrappedAlign) SetFontWrappedAlign = nullptr;
    decltype(&TTF_FontLineSkip) FontLineSkip = nullptr;
    decltype(&TTF_RenderUTF8_Blended_Wrapped) RenderUtf8BlendedWrapped = nullptr;
    decltype(&TTF_RenderGlyph32_Blended) RenderGlyph32Blended = nullptr;
};

/// The library, loaded on the first call; nullptr when it cannot be loaded or lacks a call (the reason is
/// in `error`, and the next call says the same without trying again).
const SdlTtfLibrary* LoadSdlTtf(std::string& error);

} // namespace engine::detail
