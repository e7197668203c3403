#pragma once

#include "game/hud/Language.h"
#include "game/mission/LevelSettings.h"
#include "game/scenes/WorldSetsData.h"
#include "game/services/AudioSettings.h"
#include "game/services/ServiceContext.h"
#include "game/services/ads/AdvertsSetup.h"

#include <vector>

namespace game
{

/// The data the scenes are built from, loaded and checked once at start-up.
struct GameContent
{
    std::vector<LevelSettings> levels;
    AudioSettings audio;
    AdvertsSetup adverts;
    /// The language the UI is shown in when it has a translation: the device's, or the one asked for.
    Language language = Language::Unknown;
    /// The level world's sets; without any the main scene has no obstacle field.
    WorldContent world;
    /// The tuning source and the online services that the service components are handed.
    ServiceContext services;
};

} // namespace game
