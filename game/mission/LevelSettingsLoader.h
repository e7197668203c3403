#pragma once

#include "game/mission/LevelSettings.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Assets;
}

namespace game
{

/// The level list read from a level file: the levels in play order, or why the file was refused.
struct LevelLoadResult
{
    std::vector<LevelSettings> levels;
    /// Empty when the file was accepted; otherwise the first fault, naming the file, the level and the field.
    std::string error;

    /// True when every level was read and passed every check.
    bool ok() const { return error.empty(); }
};

/// Reads and checks a level file: {"nations": [...], "assetSets": [...], "levels": [{...}, ...]}, one
/// object per level whose keys are exactly the LevelSettings field names. `sourceName` labels the
/// messages; levels are named there by their zero-based position in "levels".
LevelLoadResult ParseLevels(std::string_view jsonText, std::string_view sourceName);

/// Reads and checks the level file shipped with the game's assets.
LevelLoadResult LoadLevels(const engine::Assets& assets,
                           std::string_view resourceName = "levels/levels.json");

} // namespace game
