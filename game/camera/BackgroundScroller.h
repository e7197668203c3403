#pragma once

#include "engine/core/Component.h"

namespace game
{

/// A backdrop piece inside a moving parent (the camera): its local height follows the parent's world
/// height through a clamped linear map, so that the sky shows its upper colours high up and its horizon
/// near the ground.
class BackgroundScroller : public engine::ComponentOf<BackgroundScroller>
{
public:
    float InputParentWorldMin = 0.0f;
    /// Must differ from the minimum.
    float InputParentWorldMax = 1.0f;
    float OutputLocalMin = 0.0f;
    float OutputLocalMax = 1.0f;

protected:
    void OnFrame() override;
};

} // namespace game
