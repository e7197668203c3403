// The tuning file given with --tuning: any bytes either give values or are refused with a message.
#include "engine/platform/LogCapture.h"
#include "game/app/TuningFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::LogCapture quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const game::TuningFileResult tuning = game::ParseTuningFile("tuning.json", text);
    if (!tuning.error.empty() && !tuning.values.empty())
        std::abort();
    return 0;
}
