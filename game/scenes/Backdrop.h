#pragma once

namespace engine
{
class Engine;
class GameObject;
} // namespace engine

namespace game
{

/// Where the backdrop meets the playing field: the ground's top and how far sideways the ground reaches.
struct BackdropGround
{
    float top = 0.0f;
    float leftEnd = -1000.0f;
    float rightEnd = 1000.0f;
};

/// The planet around the flight, coloured and textured by the level on the scene's first frame: the sky
/// (two background quads riding with the camera), a row of far planet panels, the scrolling mountains,
/// the soil along the ground, and the altitude scale with the lander's marker.
void BuildBackdrop(engine::Engine& engine, engine::GameObject& camera, const BackdropGround& ground);

} // namespace game
