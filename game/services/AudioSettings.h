#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/platform/Assets.h"

#include <array>
#include <string_view>

namespace game
{

/// The game's sound clips, each loaded by its field's name from the assets' audio folder. Any clip may be
/// missing; a missing clip plays as silence.
struct AudioSettings
{
    /// The engine's thrust loop.
    engine::AudioClipPtr Thrust;
    /// The lander is destroyed.
    engine::AudioClipPtr Crash;
    /// A landing succeeded.
    engine::AudioClipPtr GoodLanding;
    /// A rock was destroyed in free fall.
    engine::AudioClipPtr BoostUsed;
    /// A bonus point was collected.
    engine::AudioClipPtr BonusPointsGained;
    /// The music loop.
    engine::AudioClipPtr BackgroundMusic;
    /// A menu button was pressed.
    engine::AudioClipPtr MenuClick;
    /// The engine's budget ran out and the engine locked.
    engine::AudioClipPtr EngineLock;
    /// A flyby succeeded.
    engine::AudioClipPtr Flyby;
    /// The lander passed close by an obstacle.
    engine::AudioClipPtr NearMiss;
    /// Three ticks and a go, for a countdown before a start.
    engine::AudioClipPtr Countdown;
    /// Near the ground the lander passed the level's landing limit.
    engine::AudioClipPtr SpeedWarning;

    /// A clip's field and the name its file and its plays go by.
    struct Slot
    {
        engine::AudioClipPtr AudioSettings::*clip;
        std::string_view name;
        engine::AudioFileDelivery delivery = engine::AudioFileDelivery::Decoded;
    };
    /// Every clip, in declared order.
    static const std::array<Slot, 12> Slots;

    /// The clips of the assets folder, with one warning for each that is missing.
    static AudioSettings Load(const engine::Assets& assets);
};

} // namespace game
