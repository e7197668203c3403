#pragma once

#include "engine/core/Engine.h"
#include "game/app/LaunchOptions.h"
#include "game/scenes/GameContent.h"
#include "game/services/OnlineServices.h"

#include <memory>
#include <string>

namespace game
{

/// A started game: the engine with the scenes registered and the first load requested.
struct StartedGame
{
    std::unique_ptr<engine::Engine> engine;
    /// The configured online services; declared after the engine, so that they go before it.
    std::unique_ptr<OnlineServices> services;
    std::shared_ptr<const GameContent> content;
    /// Empty when the game started; otherwise why it did not (bad level data, a bad tuning file...).
    std::string error;
};

/// Finds the data and asset folders, loads and checks the level data, serves the tuning file (if any) as
/// activated remote values, reads the service settings, creates the engine and the online services (the
/// tuning file wins over a remote configuration URL) and asks for the main scene.
StartedGame StartGame(const LaunchOptions& options);

} // namespace game
