#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>

namespace engine
{

/// Opens the sound device through SDL_mixer and returns a backend playing on it. When no real device
/// opens, it falls back to SDL's silent "dummy" driver with one warning; when even that fails, or when
/// another mixer backend is still open, it logs an error and returns nullptr (the engine then stays
/// silent). Never throws.
std::unique_ptr<AudioBackend> CreateSdlMixerAudioBackend();

} // namespace engine
