#include "engine/audio/AudioClipLoader.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

namespace engine
{
namespace
{
// A plain word cannot name a folder or step outside the assets.
bool IsPlainName(std::string_view name)
{
    return !name.empty() &&
           std::all_of(name.begin(), name.end(),
                       [](char c)
                       { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; });
}
} // namespace

AudioClipPtr LoadAudioClip(const Assets& assets, std::string_view name, AudioFileDelivery delivery)
{
    if (!IsPlainName(name))
    {
        Log::Warning("Audio: the clip name \"" + std::string(name) +
                     "\" is refused (letters, digits, '-' and '_' only); it plays as silence");
        return nullptr;
    }
    std::filesystem::path file = assets.Root() / AudioFolder / name;
    file += AudioFileExtension;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
    {
        Log::Warning("Audio: no clip " + std::string(name) + " at " + file.string() +
                     "; it plays as silence");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(name);
    clip->file = std::move(file);
    clip->delivery = delivery;
    return clip;
}

} // namespace engine
