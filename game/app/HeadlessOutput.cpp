#include "game/app/HeadlessOutput.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/platform/Log.h"
#include "engine/runtime/Engine.h"

#include <utility>

namespace game
{

HeadlessOutput::HeadlessOutput(engine::Engine& engine, SoundSink onSound)
    : m_StderrWasEnabled(engine::Log::IsStderrEnabled())
{
    engine::Log::SetStderrEnabled(false);
    auto audio = std::make_unique<engine::NullAudioBackend>();
    // The backend outlives this hold, so its reports stop once the hold is gone.
    audio->OnPlay(
        [alive = std::weak_ptr<const bool>(m_Alive), onSound = std::move(onSound)](std::string_view clip,
                                                                                   bool loop)
        {
            if (!alive.expired())
                onSound(clip, loop);
        });
    engine.SetAudio(std::move(audio));
}

HeadlessOutput::~HeadlessOutput()
{
    engine::Log::SetStderrEnabled(m_StderrWasEnabled);
}

} // namespace game
