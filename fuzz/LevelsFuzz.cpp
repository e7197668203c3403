// The level data: any bytes either load as checked levels or are refused with a message.
#include "engine/platform/LogCapture.h"
#include "game/mission/LevelSettingsLoader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::LogCapture quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::ParseLevels(text, "fuzz.json");
    return 0;
}
