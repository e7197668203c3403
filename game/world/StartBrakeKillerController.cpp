#include "game/world/StartBrakeKillerController.h"

#include "engine/runtime/Engine.h"

namespace game
{

void StartBrakeKillerController::OnFirstFrame()
{
    engine::Engine& engine = GetEngine();
    if (engine.GetRandom().Range(0.0f, 1.0f) < 0.5f)
        Owner().GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    engine.Remove(Owner(), Lifetime);
}

} // namespace game
