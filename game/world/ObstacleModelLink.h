#pragma once

#include "engine/core/Component.h"

namespace game
{

/// Sits on an obstacle's solid model, whose shape is the exact collider. A destroyed rock's report
/// removes the collider's object, the model; this takes the whole obstacle (its body and picture) with it.
class ObstacleModelLink : public engine::ComponentOf<ObstacleModelLink>
{
protected:
    void OnRemove() override;
};

} // namespace game
