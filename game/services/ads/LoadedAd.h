#pragma once

#include "game/services/ads/AdCreative.h"
#include "game/services/ads/VastDocument.h"

#include <optional>
#include <string>
#include <vector>

namespace game
{

/// An advert ready to be shown: its picture, its timing and every address to tell, wrappers' included.
struct LoadedAd
{
    std::string title;
    std::optional<AdCreative> creative;
    double durationSeconds = 0.0;
    /// Seconds after which the player may skip; none when the creative cannot be skipped.
    std::optional<double> skipAfterSeconds;
    /// The media file the creative came from ([ASSETURI]).
    std::string assetUri;
    std::vector<std::string> impressions;
    std::vector<VastTrackingEvent> trackingEvents;
};

} // namespace game
