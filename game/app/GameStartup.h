#pragma once

#include "engine/core/Engine.h"
#include "game/app/LaunchOptions.h"
#include "game/scenes/GameContent.h"

#include <memory>
#include <string>

namespace game
{

/// A started game: the engine with the scenes registered and the first load requested.
struct StartedGame
{
    std::unique_ptr<engine::Engine> engine;
    std::shared_ptr<const GameContent> content;
    /// Empty when the game started; otherwise why it did not (bad level data, a bad tuning file...).
    std::string error;
};

/// Finds the data and asset folders, loads and checks the level data, serves the tuning file (if any) as
/// activated remote values, creates the engine with the loader, late-loader and main scenes and asks for
/// the loader scene, whose controller leads on to the main scene.
StartedGame StartGame(const LaunchOptions& options);

} // namespace game
