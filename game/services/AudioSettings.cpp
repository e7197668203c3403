#include "game/services/AudioSettings.h"

#include "engine/audio/AudioClipLoader.h"

namespace game
{

const std::array<AudioSettings::Slot, 12> AudioSettings::Slots = {{
    {&AudioSettings::Thrust, "Thrust"},
    {&AudioSettings::Crash, "Crash"},
    {&AudioSettings::GoodLanding, "GoodLanding"},
    {&AudioSettings::BoostUsed, "BoostUsed"},
    {&AudioSettings::BonusPointsGained, "BonusPointsGained"},
    // Over a minute long: streamed, where decoded whole it would hold about 14 MB of samples.
    {&AudioSettings::BackgroundMusic, "BackgroundMusic", engine::AudioFileDelivery::Streamed},
    {&AudioSettings::MenuClick, "MenuClick"},
    {&AudioSettings::EngineLock, "EngineLock"},
    {&AudioSettings::Flyby, "Flyby"},
    {&AudioSettings::NearMiss, "NearMiss"},
    {&AudioSettings::Countdown, "Countdown"},
    {&AudioSettings::SpeedWarning, "SpeedWarning"},
}};

AudioSettings AudioSettings::Load(const engine::Assets& assets)
{
    AudioSettings settings;
    for (const Slot& slot : Slots)
        settings.*slot.clip = engine::LoadAudioClip(assets, slot.name, slot.delivery);
    return settings;
}

} // namespace game
