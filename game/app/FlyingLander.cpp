#include "game/app/FlyingLander.h"

#include "engine/physics/Rigidbody.h"
#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"

namespace game
{

std::optional<FlyingLander> FindFlyingLander()
{
    const LanderController* lander = LanderController::Instance();
    const LevelManager* levels = LevelManager::Instance();
    if (!lander || !levels)
        return std::nullopt;
    const engine::Rigidbody* body = lander->Owner().GetComponent<engine::Rigidbody>();
    if (!body)
        return std::nullopt;
    return FlyingLander{lander, levels, body};
}

} // namespace game
