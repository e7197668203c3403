// The loader settings file: accepted settings are always within their ranges.
#include "engine/platform/LogCapture.h"
#include "game/loading/LoaderSettings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::LogCapture quiet;
    const game::LoaderSettingsResult loaded =
        game::ParseLoaderSettings(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    if (!loaded.error.empty())
        return 0;
    // Without an error there must be settings, which also makes the dereference below valid.
    if (!loaded.settings)
        std::abort();
    const game::LoaderSettings& settings = *loaded.settings;
    // The time range is tested as a negated whole so that NaN, which fails both comparisons,
    // aborts as well. The limits 0 and 3600 themselves pass.
    if (settings.LateLoaderSceneIndex < 0 || settings.MainSceneIndex < 0 ||
        !(settings.MaximumLateLoaderTime >= 0.0f && settings.MaximumLateLoaderTime <= 3600.0f))
        std::abort();
    return 0;
}
