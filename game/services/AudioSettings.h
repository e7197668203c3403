#pragma once

#include "engine/audio/AudioClip.h"

namespace game
{

/// The game's sound clips. Any clip may be missing; a missing clip plays as silence.
struct AudioSettings
{
    /// The engine's thrust loop.
    engine::AudioClipPtr Thrust;
    /// The lander is destroyed.
    engine::AudioClipPtr Crash;
    /// A landing or a flyby succeeded.
    engine::AudioClipPtr GoodLanding;
    /// A rock was destroyed in free fall.
    engine::AudioClipPtr BoostUsed;
    /// A bonus point was collected.
    engine::AudioClipPtr BonusPointsGained;
    /// The music loop.
    engine::AudioClipPtr BackgroundMusic;
    /// A menu button was pressed.
    engine::AudioClipPtr MenuClick;

    /// Placeholder clips made in code, each named after its field.
    static AudioSettings Placeholders();
};

} // namespace game
