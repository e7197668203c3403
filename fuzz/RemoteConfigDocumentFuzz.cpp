// The remote tuning document, as a server (or anyone in between) may answer it.
#include "game/services/HttpRemoteConfig.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    game::ParseRemoteConfigDocument(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
