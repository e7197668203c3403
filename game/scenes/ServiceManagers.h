#pragma once

#include "game/services/ServiceContext.h"

namespace engine
{
class Engine;
}

namespace game
{

/// The remote-configuration and analytics managers, with the analytics providers whose service is
/// configured, each handed its part of `services`. The late-loader scene makes the copies that live; the main
/// scene's copies stand in when it is built on its own (tests, tools) and otherwise remove themselves.
void BuildServiceManagers(engine::Engine& engine, const ServiceContext& services);

} // namespace game
