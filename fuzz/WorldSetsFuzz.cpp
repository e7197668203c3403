// The world file: any bytes either give world sets or are refused with a message.
#include "engine/platform/LogCapture.h"
#include "game/scenes/WorldSetsData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::LogCapture quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const game::WorldLoadResult loaded = game::ParseWorldSets(text, "WorldSets.json");
    if (!loaded.error.empty() && !loaded.content.sets.empty())
        std::abort();
    return 0;
}
