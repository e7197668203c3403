#pragma once

namespace engine
{
class Engine;
class GameObject;
} // namespace engine

namespace game
{

/// The name of the lander's child that carries its picture, when it has one.
inline constexpr const char* LanderPictureName = "LanderImage";

/// Adds the lander's and the scene's visual feedback: the flame and the exhaust, the hardcore frame, the
/// crash (sparks, debris, the picture gone, a shake of the camera), the free-fall badge, the ambient dust
/// around the camera and the landing frame on the screen.
void BuildLanderEffects(engine::Engine& engine, engine::GameObject& lander, engine::GameObject& camera);

} // namespace game
