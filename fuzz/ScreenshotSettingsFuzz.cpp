// The screenshot settings file: no accepted size may write outside the screenshot folder.
#include "engine/platform/LogCapture.h"
#include "game/tools/ScreenshotSettings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::LogCapture quiet;
    const game::ScreenshotSettingsResult loaded = game::ParseScreenshotSettings(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    // Refused input is a normal outcome, so only accepted sizes are checked.
    if (!loaded.error.empty())
        return 0;
    // One bad entry is enough to abort. Sides of 1 and 8192 pass, 0 and 8193 do not, and an empty
    // list has nothing to check.
    for (const game::ScreenshotSettings& shot : loaded.sizes)
        if (!game::IsPlainName(shot.DirectoryName) || shot.Width < 1 || shot.Width > 8192 ||
            shot.Height < 1 || shot.Height > 8192)
            std::abort();
    return 0;
}
