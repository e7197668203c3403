#include "game/services/AudioManager.h"

#include "engine/platform/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/PersistentSingleton.h"

#include <string>
#include <utility>

namespace game
{

void AudioManager::OnCreate()
{
    if (!engine::ClaimPersistentSingleton(s_Instance, *this, engine::DuplicateRemoval::Object))
        return;
    TakeSources();
    ReportMissingClips();

    m_MusicEnabled = GetEngine().Prefs().GetInt(MusicEnabledKey, 1) == 1;
    if (engine::AudioSource* music = m_MusicSource.Get(); music && m_MusicEnabled)
        music->Play();

    m_IsThrusting = false;
    if (engine::AudioSource* thrust = m_ThrustSource.Get())
        thrust->Stop();
}

void AudioManager::TakeSources()
{
    const std::vector<engine::AudioSource*> sources = Owner().GetComponents<engine::AudioSource>();
    if (sources.size() < 3)
        engine::Log::Error(
            "AudioManager needs three audio sources on its object (music, thrust, sound); it has " +
            std::to_string(sources.size()) + ", the missing ones stay silent");
    const auto source = [&](std::size_t index) { return index < sources.size() ? sources[index] : nullptr; };
    m_MusicSource = source(0);
    m_ThrustSource = source(1);
    m_SoundSource = source(2);

    // The music and the thrust sound for as long as they play; a one-shot must end by itself.
    if (engine::AudioSource* music = m_MusicSource.Get())
    {
        music->Clip = Settings.BackgroundMusic;
        music->Loop = true;
    }
    if (engine::AudioSource* thrust = m_ThrustSource.Get())
    {
        thrust->Clip = Settings.Thrust;
        thrust->Loop = true;
    }
    if (engine::AudioSource* sound = m_SoundSource.Get())
        sound->Loop = false;
}

void AudioManager::ReportMissingClips() const
{
    const std::pair<const char*, const engine::AudioClipPtr*> clips[] = {
        {"Thrust", &Settings.Thrust},
        {"Crash", &Settings.Crash},
        {"GoodLanding", &Settings.GoodLanding},
        {"BoostUsed", &Settings.BoostUsed},
        {"BonusPointsGained", &Settings.BonusPointsGained},
        {"BackgroundMusic", &Settings.BackgroundMusic},
        {"MenuClick", &Settings.MenuClick}};
    std::string missing;
    for (const auto& [name, clip] : clips)
        if (!*clip)
            missing += missing.empty() ? name : std::string(", ") + name;
    if (!missing.empty())
        engine::Log::Error("AudioManager settings have no clip for " + missing +
                           "; those sounds stay silent");
}

void AudioManager::SetIsMusicEnabled(bool enabled)
{
    m_MusicEnabled = enabled;
    if (engine::AudioSource* music = m_MusicSource.Get())
    {
        if (enabled)
            music->Play();
        else
            music->Stop();
    }
    engine::PlayerPrefs& prefs = GetEngine().Prefs();
    prefs.SetInt(MusicEnabledKey, enabled ? 1 : 0);
    // Written at once: a switch made in the menu must survive the app being closed straight after.
    prefs.Flush();
}

void AudioManager::SetThrustingSound(bool isThrusting)
{
    if (isThrusting == m_IsThrusting)
        return;
    m_IsThrusting = isThrusting;
    engine::AudioSource* thrust = m_ThrustSource.Get();
    if (!thrust)
        return;
    if (isThrusting)
        thrust->Play();
    else
        thrust->Stop();
}

void AudioManager::PlaySound(const engine::AudioClipPtr& clip)
{
    if (engine::AudioSource* sound = m_SoundSource.Get())
    {
        sound->Clip = clip;
        sound->Play();
    }
}

void AudioManager::PlayMusic(const engine::AudioClipPtr& clip)
{
    if (engine::AudioSource* music = m_MusicSource.Get())
    {
        music->Clip = clip;
        music->Play();
    }
}

void AudioManager::StopMusic()
{
    if (engine::AudioSource* music = m_MusicSource.Get())
        music->Stop();
}

void AudioManager::MuteAllAudio()
{
    SetMuteOnAll(true);
}

void AudioManager::UnmuteAllAudio()
{
    SetMuteOnAll(false);
}

void AudioManager::SetMuteOnAll(bool mute)
{
    for (const auto& source : {m_MusicSource, m_ThrustSource, m_SoundSource})
        if (engine::AudioSource* resolved = source.Get())
            resolved->SetMute(mute);
}

} // namespace game
