#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "game/services/AudioSettings.h"

#include <string_view>

namespace game
{

/// The game's one sound player. It survives every scene load and plays through the first three audio
/// sources on its object: the music, the thrust loop and one-shot sounds, one at a time. The music
/// switch is kept in the stored preferences across runs.
class AudioManager : public engine::ComponentOf<AudioManager>
{
public:
    /// Stored-preference key of the music switch: 1 is on, anything else off.
    static constexpr std::string_view MusicEnabledKey = "IsMusicEnabled";

    /// The live manager, or nullptr.
    static AudioManager* Instance() { return s_Instance.Get(); }

    /// The clips.
    AudioSettings Settings;

    /// Whether the player has the music on.
    bool IsMusicEnabled() const { return m_MusicEnabled; }
    /// Switches the music: on restarts it from the beginning, off stops it; the choice is stored at once.
    void SetIsMusicEnabled(bool enabled);
    /// Starts the thrust loop from its beginning or stops it; repeating the current state does nothing.
    void SetThrustingSound(bool isThrusting);
    /// Plays a clip once on the sound source, cutting off the sound still playing there.
    void PlaySound(const engine::AudioClipPtr& clip);
    /// Plays a clip as the music, whatever the music switch says. Nothing calls it yet.
    void PlayMusic(const engine::AudioClipPtr& clip);
    /// Stops the music. Nothing calls it yet.
    void StopMusic();
    /// Silences the music, thrust and sound sources while an advert shows; they keep running.
    void MuteAllAudio();
    /// Makes the three sources heard again.
    void UnmuteAllAudio();

protected:
    void OnCreate() override;

private:
    void TakeSources();
    void ReportMissingClips() const;
    void SetMuteOnAll(bool mute);

    static inline engine::Ref<AudioManager> s_Instance;

    engine::Ref<engine::AudioSource> m_MusicSource;
    engine::Ref<engine::AudioSource> m_ThrustSource;
    engine::Ref<engine::AudioSource> m_SoundSource;
    bool m_IsThrusting = false;
    bool m_MusicEnabled = true;
};

} // namespace game
