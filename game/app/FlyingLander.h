#pragma once

#include <optional>

namespace engine
{
class Rigidbody;
}

namespace game
{
class LanderController;
class LevelManager;

/// What every pilot reads the flight from: the loaded scene's lander, its body and the level manager.
struct FlyingLander
{
    const LanderController* lander = nullptr;
    const LevelManager* levels = nullptr;
    const engine::Rigidbody* body = nullptr;
};

/// All three, none of them null, or nothing while the scene has no lander with a body.
std::optional<FlyingLander> FindFlyingLander();

} // namespace game
