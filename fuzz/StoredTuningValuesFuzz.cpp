// The stored tuning values of the data folder, as a crash, an old version or a hand may leave them.
#include "game/services/HttpRemoteConfig.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    game::ParseStoredRemoteConfig(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
