#pragma once

namespace engine
{
class Engine;
}

namespace game
{

/// The main scene's flight instruments on a canvas of their own beneath the menu's: points and best
/// score, the mission's data, the free-fall points, the speedometer, the engine budget, and the floating
/// award texts with their templates.
void BuildHudUi(engine::Engine& engine);

} // namespace game
