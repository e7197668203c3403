#include "game/services/ads/AdsServerUrl.h"

#include <cstdlib>

namespace game
{

std::optional<std::string> ConfiguredAdsServerUrl()
{
    const char* value = std::getenv("SOFTLAND_ADS_URL");
    if (!value || !*value)
        return std::nullopt;
    return std::string(value);
}

} // namespace game
