#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game
{

/// A row of planet-surface panels (this object's children): once the lander's x reaches the trigger
/// object's, the whole row jumps right by the span from its first panel to its last, so the first panel
/// takes the last one's place. The trigger moves with the row (it is a panel or inside one).
class PlanetBackgroundController : public engine::ComponentOf<PlanetBackgroundController>
{
public:
    engine::Ref<engine::GameObject> PlanetBackgroundTriggerObject;

protected:
    void OnFrame() override;
};

} // namespace game
