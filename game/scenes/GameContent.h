#pragma once

#include "game/mission/LevelSettings.h"
#include "game/scenes/WorldSetsData.h"
#include "game/services/AudioSettings.h"
#include "game/services/ads/AdvertsSetup.h"

#include <vector>

namespace game
{

/// The data the scenes are built from, loaded and checked once at start-up.
struct GameContent
{
    std::vector<LevelSettings> levels;
    AudioSettings audio = AudioSettings::Placeholders();
    AdvertsSetup adverts;
    /// The level world's sets; without any the main scene has no obstacle field.
    WorldContent world;
};

} // namespace game
