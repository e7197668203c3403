#pragma once

#include "engine/math/Math.h"

namespace engine
{

/// One finger on the screen during a frame.
struct Touch
{
    /// Where the finger is in its life.
    enum class Phase
    {
        Began,
        Moved,
        Stationary,
        Ended,
        Canceled
    };

    /// Stays the same for one finger from Began to Ended or Canceled.
    int id = 0;
    /// Screen position in pixels, x to the right and y up from the bottom-left corner.
    Vec2 position;
    /// What the finger did this frame.
    Phase phase = Phase::Began;

    friend bool operator==(const Touch&, const Touch&) = default;
};

} // namespace engine
