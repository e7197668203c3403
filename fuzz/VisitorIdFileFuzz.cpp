// An id file of the data folder (the analytics visitor id, the social install id).
#include "game/services/VisitorId.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    game::ParseVisitorIdFile(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
