// A queue file of waiting hits, as the data folder may hold it after a crash, an old version or a hand.
#include "game/services/StoredHitQueue.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    game::ParseStoredHits(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
