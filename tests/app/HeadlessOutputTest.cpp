#include "game/app/HeadlessOutput.h"

#include "engine/audio/AudioBackend.h"
#include "engine/platform/Log.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

void Play(engine::Engine& engine, std::string name, bool loop)
{
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    clip->samples.assign(480, 0);
    engine::AudioBackend& audio = engine.Audio();
    audio.Play(audio.CreateSource(), clip, loop);
}

TEST(HeadlessOutput, HoldsStderrAndReportsEverySoundWhileItLives)
{
    support::TestEngine test;
    std::vector<std::pair<std::string, bool>> heard;
    ASSERT_TRUE(engine::Log::IsStderrEnabled());
    {
        const game::HeadlessOutput output(test.Engine(), [&](std::string_view clip, bool loop)
                                          { heard.emplace_back(clip, loop); });
        EXPECT_FALSE(engine::Log::IsStderrEnabled());
        Play(test.Engine(), "Music", true);
        Play(test.Engine(), "Crash", false);
    }
    EXPECT_TRUE(engine::Log::IsStderrEnabled()) << "given back as it was found";
    Play(test.Engine(), "Crash", false);
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, bool>>{{"Music", true}, {"Crash", false}}))
        << "the silent backend stays with the engine but reports nothing once the hold is gone";
}

} // namespace
