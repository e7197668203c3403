#pragma once

// SDL_mixer's calls, from the library loaded when the first mixer opens rather than with the program:
// with its decoders and MIDI synthesiser it brings in a few dozen libraries, whose loading would otherwise
// come before the first frame. The browser's build has it linked in.
#include <SDL_mixer.h>

#include <string>

namespace engine::detail
{

struct SdlMixerLibrary
{
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_GetChunk) GetChunk = nullptr;
    decltype(&Mix_RegisterEffect) RegisterEffect = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoadRaw = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWavRw = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_LoadMUS) LoadMusic = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&Mix_FadeInMusic) FadeInMusic = nullptr;
    decltype(&Mix_FadeOutMusic) FadeOutMusic = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
    decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
};

/// The library, loaded on the first call; nullptr when it cannot be loaded or lacks a call (the reason is
/// in `error`, and the next call says the same without trying again).
const SdlMixerLibrary* LoadSdlMixer(std::string& error);

} // namespace engine::detail
