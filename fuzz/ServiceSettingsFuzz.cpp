// The services settings file of the assets: it is either refused with a message or names only http(s)
// services.
#include "engine/platform/Assets.h"
#include "engine/platform/LogCapture.h"
#include "game/services/ServiceSettings.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{

std::filesystem::path AssetsFolder()
{
    // The static initialiser runs once per process, so later inputs reuse the folder. The process
    // id in its name keeps parallel fuzzing processes from overwriting each other's file.
    static const std::filesystem::path folder = []
    {
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path base =
            std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        std::filesystem::path path = base / ("softland-fuzz-services-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// An empty address is allowed and counts as usable; any other must pass the game's own check.
bool Usable(const std::string& url)
{
    return url.empty() || game::IsAcceptedServiceUrl(url);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::LogCapture quiet;
    const std::filesystem::path folder = AssetsFolder();
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before it is resolved. Truncating drops the tail of a longer previous input.
    std::ofstream(folder / "services.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const engine::Assets assets(folder);
    const game::ServiceSettingsResult resolved = game::ResolveServiceSettings(assets, {});
    if (!resolved.error.empty())
        return 0;
    const game::ServiceSettings& settings = resolved.settings;
    // The site id and the app id are required of every accepted result, even when the service
    // addresses are empty.
    if (!Usable(settings.remoteConfigUrl) || !Usable(settings.analyticsUrl) || !Usable(settings.socialUrl) ||
        !Usable(settings.adsUrl) || settings.analyticsSiteId < 1 || settings.socialAppId.empty())
        std::abort();
    return 0;
}
