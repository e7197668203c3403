#pragma once

#include <optional>
#include <string>

namespace game
{

/// The base address of the ad server's ad unit documents ("<base>/<unit id>.xml"), from the environment
/// variable SOFTLAND_ADS_URL; none when it is unset or empty, and the house adverts are shown.
std::optional<std::string> ConfiguredAdsServerUrl();

} // namespace game
