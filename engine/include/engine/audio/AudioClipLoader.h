#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/platform/Assets.h"

#include <string_view>

namespace engine
{

/// Where the assets keep their sound clips, and the extension of a clip's file.
inline constexpr std::string_view AudioFolder = "audio";
inline constexpr std::string_view AudioFileExtension = ".ogg";

/// The clip of that name from the assets (file "audio/<name>.ogg"), named after it and read by the
/// backend as delivery says when first played. When the name is not a plain word of letters, digits, '-' or
/// '_', or the file is not there, it logs one warning and returns nullptr, which plays as silence.
AudioClipPtr LoadAudioClip(const Assets& assets, std::string_view name,
                           AudioFileDelivery delivery = AudioFileDelivery::Decoded);

} // namespace engine
