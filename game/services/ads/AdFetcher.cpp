#include "game/services/ads/AdFetcher.h"

#include <cctype>

namespace game
{

bool IsValidAdUnitId(std::string_view unitId)
{
    constexpr std::size_t kLongestId = 128;
    if (unitId.empty() || unitId.size() > kLongestId)
        return false;
    for (const char c : unitId)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
            return false;
    return true;
}

} // namespace game
