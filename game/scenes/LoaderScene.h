#pragma once

#include "game/loading/LoaderSettings.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Engine;
}

namespace game
{

/// Registers the loader scene, the first one the app opens: the loading controller with the loading
/// canvas (a logo over a background) on its own object, which survives until the main scene is in and
/// the canvas has faded out.
void RegisterLoaderScene(engine::Engine& engine, const std::shared_ptr<const LoaderSettings>& settings);

/// The pictures the loader scene shows, which its first frame needs.
std::vector<std::string> LoaderScenePictures();

/// Creates the loader scene's objects; used by the registered builder.
void BuildLoaderScene(engine::Engine& engine, std::shared_ptr<const LoaderSettings> settings);

} // namespace game
