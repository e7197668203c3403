#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace engine
{
class Engine;
}

namespace game
{

/// A headless run's hold on the output while it lives: log lines stay off stderr (the run reports them
/// as events), and the engine's audio becomes a silent backend that tells of every sound it is asked to
/// play. A windowed run does without it and keeps both.
class HeadlessOutput
{
public:
    using SoundSink = std::function<void(std::string_view clip, bool loop)>;

    HeadlessOutput(engine::Engine& engine, SoundSink onSound);
    /// Gives stderr back; the silent backend stays with the engine and tells of nothing more.
    ~HeadlessOutput();
    HeadlessOutput(const HeadlessOutput&) = delete;
    HeadlessOutput& operator=(const HeadlessOutput&) = delete;

private:
    std::shared_ptr<const bool> m_Alive = std::make_shared<const bool>(true);
    bool m_StderrWasEnabled = true;
};

} // namespace game
