#pragma once

namespace game
{

/// What ended an attempt, in the words a result card needs.
enum class AttemptEndCause
{
    None,
    Touchdown,
    Flyby,
    PadTooFast,
    Ground,
    Obstacle,
    LeftLevel,
};

/// How an attempt ended: its cause and, for a touch of the pad, the speed it came down at.
struct AttemptEnd
{
    AttemptEndCause cause = AttemptEndCause::None;
    float speed = 0.0f;
};

} // namespace game
