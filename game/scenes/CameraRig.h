#pragma once

namespace engine
{
class Engine;
class GameObject;
} // namespace engine

namespace game
{

/// The game camera: it follows the lander, fits the screen's shape, zooms through its lens at the
/// approach, and disturbs the picture on transmission-error levels, all in one full-screen pass.
engine::GameObject& BuildGameCamera(engine::Engine& engine);

} // namespace game
