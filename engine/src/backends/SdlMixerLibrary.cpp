/*
 * Fills one table with the addresses of SDL_mixer's functions, which callers use instead of
 * calling the library directly. On most platforms Load opens the shared library and looks up each
 * function by name; under Emscripten it takes the addresses of the linked functions. LoadSdlMixer
 * runs Load once and gives every caller the same result, be it the table or the reason for the
 * failure.
 */
#include "SdlMixerLibrary.h"

#include <SDL.h>

#include <optional>
#include <string>

namespace engine::detail
{
namespace
{
#ifndef __EMSCRIPTEN__
constexpr const char* kLibraryFile = "libSDL2_mixer-2.0.so.0";

// Function is deduced from the table's field, so the cast takes whatever type that field has.
// Nothing checks that the name belongs to it: a wrong pairing compiles and fails only when called.
template <class Function> bool Find(void* library, const char* name, Function& entry, std::string& missing)
{
    entry = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    if (!entry && missing.empty())
        missing = name;
    return entry != nullptr;
}

std::optional<SdlMixerLibrary> Load(std::string& error)
{
    // Never unloaded: the mixer's audio thread and its decoders live until the process ends.
    void* library = SDL_LoadObject(kLibraryFile);
    if (!library)
    {
        error = std::string(kLibraryFile) + " could not be loaded: " + SDL_GetError();
        return std::nullopt;
    }
    SdlMixerLibrary mix;
    std::string missing;
    // The chain stops at the first function not found, so `missing` names that one and the later
    // fields stay null. The partly filled table is then discarded, and callers need not test
    // single entries. A function added to the struct needs a lookup here and an entry in the
    // Emscripten table.
    const bool complete = Find(library, "Mix_OpenAudio", mix.OpenAudio, missing) &&
                          Find(library, "Mix_QuerySpec", mix.QuerySpec, missing) &&
                          Find(library, "Mix_CloseAudio", mix.CloseAudio, missing) &&
                          Find(library, "Mix_AllocateChannels", mix.AllocateChannels, missing) &&
                          Find(library, "Mix_PlayChannelTimed", mix.PlayChannelTimed, missing) &&
                          Find(library, "Mix_Playing", mix.Playing, missing) &&
                          Find(library, "Mix_HaltChannel", mix.HaltChannel, missing) &&
                          Find(library, "Mix_Volume", mix.Volume, missing) &&
                          Find(library, "Mix_GetChunk", mix.GetChunk, missing) &&
                          Find(library, "Mix_RegisterEffect", mix.RegisterEffect, missing) &&
                          Find(library, "Mix_QuickLoad_RAW", mix.QuickLoadRaw, missing) &&
                          Find(library, "Mix_LoadWAV_RW", mix.LoadWavRw, missing) &&
                          Find(library, "Mix_FreeChunk", mix.FreeChunk, missing) &&
                          Find(library, "Mix_LoadMUS", mix.LoadMusic, missing) &&
                          Find(library, "Mix_FreeMusic", mix.FreeMusic, missing) &&
                          Find(library, "Mix_PlayMusic", mix.PlayMusic, missing) &&
                          Find(library, "Mix_FadeInMusic", mix.FadeInMusic, missing) &&
                          Find(library, "Mix_FadeOutMusic", mix.FadeOutMusic, missing) &&
                          Find(library, "Mix_HaltMusic", mix.HaltMusic, missing) &&
                          Find(library, "Mix_PlayingMusic", mix.PlayingMusic, missing) &&
                          Find(library, "Mix_VolumeMusic", mix.VolumeMusic, missing);
    if (!complete)
    {
        error = std::string(kLibraryFile) + " has no " + missing + " (too old an SDL_mixer)";
        return std::nullopt;
    }
    return mix;
}
#else
std::optional<SdlMixerLibrary> Load(std::string& /*error*/)
{
    // The addresses are matched to fields by position, so they must keep the order of the struct's
    // declaration. The compiler does not catch every swap: Mix_Playing and Mix_HaltChannel, for
    // one, have the same signature.
    return SdlMixerLibrary{
        &Mix_OpenAudio,     &Mix_QuerySpec,   &Mix_CloseAudio,   &Mix_AllocateChannels, &Mix_PlayChannelTimed,
        &Mix_Playing,       &Mix_HaltChannel, &Mix_Volume,       &Mix_GetChunk,         &Mix_RegisterEffect,
        &Mix_QuickLoad_RAW, &Mix_LoadWAV_RW,  &Mix_FreeChunk,    &Mix_LoadMUS,          &Mix_FreeMusic,
        &Mix_PlayMusic,     &Mix_FadeInMusic, &Mix_FadeOutMusic, &Mix_HaltMusic,        &Mix_PlayingMusic,
        &Mix_VolumeMusic};
}
#endif
} // namespace

const SdlMixerLibrary* LoadSdlMixer(std::string& error)
{
    // Declared before the library because Load writes into it while the library is being
    // initialised. Being static, it keeps the reason for later calls.
    static std::string failure;
    static const std::optional<SdlMixerLibrary> library = Load(failure);
    // On success `error` is left untouched, so callers should go by the returned pointer.
    if (!library)
        error = failure;
    // The pointer leads into the static table, so it stays valid across calls and is not the
    // caller's to free.
    return library ? &*library : nullptr;
}

} // namespace engine::detail
