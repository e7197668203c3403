// The game window through its public command line: a capture rendered with SDL's offscreen driver (no
// display needed), and the fallback to the terminal demo when there is no display at all.
#include "engine/render/PngFile.h"
#include "support/ShellRun.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
using support::Quoted;
using support::Shell;
using support::ShellRun;

struct Rgb
{
    int r;
    int g;
    int b;
};

Rgb PixelAt(const engine::Image& image, int x, int yFromTop)
{
    const std::size_t at =
        (static_cast<std::size_t>(yFromTop) * static_cast<std::size_t>(image.width) + x) * 4;
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
}

/// The frame shown at the given second of a 270 × 480 window run with 0.02 s frames, playing the script
/// when one is given.
engine::Image CaptureAt(const support::TempDirectory& folder, const std::string& seconds,
                        const std::string& script = "")
{
    const std::string png = (folder.Path() / "capture.png").string();
    // Mesa's software driver starts threads whose allocations the leak checker cannot follow.
    const ShellRun run =
        Shell("ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
              Quoted(SOFTLAND_BINARY) + " --data-dir " + Quoted(folder.Path().string()) +
              " --frame-time 0.02 --size 270x480 --capture " + Quoted(png) + " --capture-at " + seconds +
              (script.empty() ? "" : " --script " + Quoted(script)) + " 2>/dev/null");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    std::ifstream file(png, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    return engine::DecodePng(bytes);
}

// Already the very first frame is laid out for the window it is drawn in.
TEST(WindowCapture, TheGameOpensOnTheLoadingCanvas)
{
    support::TempDirectory folder;
    const engine::Image image = CaptureAt(folder, "0");
    ASSERT_TRUE(image.IsValid());

    const Rgb planet = PixelAt(image, 135, 268);
    EXPECT_GT(planet.b, planet.r + 80) << "the logo's blue planet in the middle";
    const Rgb ground = PixelAt(image, 135, 470);
    const Rgb sky = PixelAt(image, 135, 20);
    EXPECT_GT(ground.g, sky.g + 60) << "the background's grey moon rim at the bottom, under the night sky";
}

// Once the loading canvas has faded, the menu is what the window shows.
TEST(WindowCapture, WritesTheMenuFrameAsAPngWithNoDisplay)
{
    support::TempDirectory folder;
    const engine::Image image = CaptureAt(folder, "2");
    ASSERT_TRUE(image.IsValid());
    EXPECT_EQ(image.width, 270);
    EXPECT_EQ(image.height, 480);

    const Rgb sky = PixelAt(image, 5, 100);
    EXPECT_LT(sky.r + sky.g + sky.b, 200) << "the first level's black lunar sky";
    const Rgb button = PixelAt(image, 60, 178);
    EXPECT_GT(button.b, button.r) << "the start button's navy panel over the scene";
}

// A capture's time is the run's, as the headless events count it: the frame of the event that started
// play is the first of the flight.
TEST(WindowCapture, CapturesCountOnTheClockOfTheHeadlessEvents)
{
    support::TempDirectory folder;
    const std::string script = (folder.Path() / "script.txt").string();
    std::ofstream(script) << "at 1 command OnStartNewGame\n";
    const support::TempDirectory headlessData;
    const ShellRun headless =
        Shell(Quoted(SOFTLAND_BINARY) + " --headless --frame-time 0.02 --max-seconds 2 --data-dir " +
              Quoted(headlessData.Path().string()) + " --script " + Quoted(script) + " 2>/dev/null");
    ASSERT_EQ(headless.exitCode, 0);
    const std::size_t play = headless.out.find(R"("mode":"play","t":)");
    ASSERT_NE(play, std::string::npos) << headless.out;
    const double playAt = std::stod(headless.out.substr(play + 18));

    const engine::Image before = CaptureAt(folder, std::to_string(playAt - 0.02), script);
    const engine::Image after = CaptureAt(folder, std::to_string(playAt), script);
    ASSERT_TRUE(before.IsValid() && after.IsValid());
    // START's rise has taken the menu away before play begins: the flight's pause button tells the frames
    // apart, the night sky where it will stand, then its navy panel.
    const Rgb risingSky = PixelAt(before, 247, 68);
    EXPECT_LT(risingSky.r + risingSky.g + risingSky.b, 40) << "a frame before play: no pause button yet";
    const Rgb pauseButton = PixelAt(after, 247, 68);
    EXPECT_GT(pauseButton.b, risingSky.b + 25) << "in the frame of the play event the flight's HUD shows";
}

TEST(WindowCapture, WithoutADisplayThePlayerGetsOneLineAndTheDemo)
{
    support::TempDirectory folder;
    const ShellRun run =
        Shell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + Quoted(SOFTLAND_BINARY) +
              " --data-dir " + Quoted(folder.Path().string()) + " --max-seconds 3 2>/dev/null");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.rfind("softland: no display to open a window on; running the headless autopilot demo "
                            "instead\n",
                            0),
              0u)
        << run.out;
    EXPECT_NE(run.out.find("menu of mission Luna 9"), std::string::npos)
        << "the demo names the mission: " << run.out;
    EXPECT_NE(run.out.find("How to play:"), std::string::npos) << run.out;
}

// The demo's landings are the autopilot's: the player's own stored progress is left as it was.
TEST(WindowCapture, TheDemoLeavesThePlayersProgressAlone)
{
    support::TempDirectory folder;
    const std::filesystem::path prefs = folder.Path() / "prefs.json";
    const std::string progress = R"({"MaxUnlockedLevel": 1, "RetriesAfterLastSuccess": 2})";
    std::ofstream(prefs) << progress;
    const ShellRun run = Shell("SOFTLAND_DATA_DIR=" + Quoted(folder.Path().string()) + " " +
                               Quoted(SOFTLAND_BINARY) + " --demo --max-seconds 60 2>/dev/null");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("unlocked levels 2"), std::string::npos)
        << "the autopilot finished the first level, which unlocks the next: " << run.out;

    std::ifstream file(prefs);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), progress);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"prefs.json"}) << "nothing else is written beside it";
}

} // namespace
