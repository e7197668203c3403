#pragma once

#include "engine/audio/AudioBackend.h"

#include <functional>
#include <memory>
#include <string_view>

namespace game
{

/// The window's audio as it is, telling of every clip it starts: a windowed run with --events reports
/// sounds as a headless run does. The reports stop once the returned hold is let go, since the backend
/// lives on with the engine.
class SoundReportingAudio final : public engine::AudioBackend
{
public:
    using SoundSink = std::function<void(std::string_view clip, bool loop)>;

    SoundReportingAudio(std::unique_ptr<engine::AudioBackend> inner, SoundSink onSound,
                        std::weak_ptr<const bool> alive);

    engine::AudioSourceId CreateSource() override { return m_Inner->CreateSource(); }
    void DestroySource(engine::AudioSourceId source) override { m_Inner->DestroySource(source); }
    void Play(engine::AudioSourceId source, engine::AudioClipPtr clip, bool loop) override;
    void Stop(engine::AudioSourceId source) override { m_Inner->Stop(source); }
    void SetVolume(engine::AudioSourceId source, float volume) override
    {
        m_Inner->SetVolume(source, volume);
    }
    void SetMuted(engine::AudioSourceId source, bool muted) override { m_Inner->SetMuted(source, muted); }
    bool IsPlaying(engine::AudioSourceId source) const override { return m_Inner->IsPlaying(source); }

private:
    std::unique_ptr<engine::AudioBackend> m_Inner;
    SoundSink m_OnSound;
    std::weak_ptr<const bool> m_Alive;
};

} // namespace game
