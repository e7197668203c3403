#pragma once

namespace engine
{
class Engine;
}

namespace game
{

/// The main scene's screen layer: the menu and retry-proposal buttons, bound to the
/// menu commands by name.
void BuildMainSceneUi(engine::Engine& engine);

} // namespace game
