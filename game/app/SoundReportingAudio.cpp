#include "game/app/SoundReportingAudio.h"

#include <utility>

namespace game
{

SoundReportingAudio::SoundReportingAudio(std::unique_ptr<engine::AudioBackend> inner, SoundSink onSound,
                                         std::weak_ptr<const bool> alive)
    : m_Inner(std::move(inner)), m_OnSound(std::move(onSound)), m_Alive(std::move(alive))
{
}

void SoundReportingAudio::Play(engine::AudioSourceId source, engine::AudioClipPtr clip, bool loop)
{
    // As the headless backend does: a clip that cannot play is not told of.
    if (clip && clip->IsPlayable() && !m_Alive.expired())
        m_OnSound(clip->name, loop);
    m_Inner->Play(source, std::move(clip), loop);
}

} // namespace game
