#pragma once

#include "engine/core/Component.h"

namespace game
{

/// Spins the object about its own z axis (the view axis) at a rate drawn at random on its first frame.
class ZAxisRotator : public engine::ComponentOf<ZAxisRotator>
{
public:
    /// Degrees per second of game time; replaced on the first frame by a rate in [-30, 30].
    float RotationSpeed = 15.0f;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
};

} // namespace game
