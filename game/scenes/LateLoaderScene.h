#pragma once

#include "game/services/ServiceContext.h"

namespace engine
{
class Engine;
}

namespace game
{

/// Registers the late-loader scene, shown under the loading canvas while the main scene loads. The
/// services that register loading tasks start here, so that the loader awaits them; being persistent
/// singletons they carry over, and the main scene's copies remove themselves.
void RegisterLateLoaderScene(engine::Engine& engine, const ServiceContext& services);

/// Creates the late-loader scene's objects; used by the registered builder.
void BuildLateLoaderScene(engine::Engine& engine, const ServiceContext& services);

} // namespace game
