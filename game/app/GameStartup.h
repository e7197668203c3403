#pragma once

#include "engine/platform/DataDirectoryLock.h"
#include "engine/render/PicturePrefetch.h"
#include "engine/runtime/Engine.h"
#include "game/app/LaunchOptions.h"
#include "game/scenes/GameContent.h"
#include "game/services/OnlineServices.h"
#include "game/services/RemoteConfigClient.h"

#include <memory>
#include <string>

namespace game
{

/// A started game: the engine with the scenes registered and the first load requested.
struct StartedGame
{
    /// Held for the whole run; declared first so that it is let go only after the engine is gone.
    std::unique_ptr<engine::DataDirectoryLock> dataLock;
    std::unique_ptr<engine::Engine> engine;
    /// The configured online services; declared after the engine, so that they go before it.
    std::unique_ptr<OnlineServices> services;
    /// The tuning file's values, when one was given: the scenes' tuning source instead of the network.
    std::shared_ptr<RemoteConfigClient> tuningFile;
    std::shared_ptr<const GameContent> content;
    /// Empty when the game started; otherwise why it did not (bad level data, a bad tuning file...).
    std::string error;
};

/// Finds the data and asset folders, loads and checks the level data, serves the tuning file (if any) as
/// activated remote values, reads the service settings, locks the data folder, creates the engine with the
/// loader, late-loader and main scenes and the online services (the tuning file wins over a remote
/// configuration URL), and asks for the loader scene, whose controller leads on to the main scene. A data
/// folder locked by another running game is an error: two games would overwrite each other's progress.
StartedGame StartGame(const LaunchOptions& options);

/// Starts decoding the loading screen's pictures at base density, from the folder StartGame's engine will
/// use, so that they are ready when the window has opened and its first frame is drawn: that frame shows
/// the base copies whatever the screen.
engine::PicturePrefetch PrefetchLoadingPictures(const LaunchOptions& options);
/// Starts decoding the loading screen's pictures at the density StartGame's engine uses, for the frames
/// after the first; nothing to do on a base-density screen.
engine::PicturePrefetch PrefetchSharpLoadingPictures(const LaunchOptions& options);

} // namespace game
