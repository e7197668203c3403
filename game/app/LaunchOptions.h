#pragma once

#include "game/app/AutopilotSkill.h"
#include "game/hud/Language.h"
#include "game/services/ServiceSettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game
{

/// What the command line asked for.
struct LaunchOptions
{
    enum class Mode
    {
        Window,   // the game as players see it
        Headless, // no window, no sound, one JSON object per line on stdout
        Demo,     // a short headless autopilot run, printed for people
        Help,
        Version,
    };

    Mode mode = Mode::Window;
    std::optional<std::string> dataDirectory;
    std::optional<std::string> assetsDirectory;
    std::uint64_t seed = 1;
    double frameSeconds = 1.0 / 60.0;
    /// Whether --frame-time was given: the window then runs on simulated time, so captures repeat.
    bool frameTimeGiven = false;
    double maxSeconds = 600.0;
    /// Whether --max-seconds was given, so that the demo can pick its own shorter default.
    bool maxSecondsGiven = false;
    std::optional<std::string> scriptPath;
    bool autopilot = false;
    /// With --autopilot: how well it flies (`--autopilot novice`).
    AutopilotSkill autopilotSkill = AutopilotSkill::Expert;
    std::optional<std::string> tuningPath;
    /// The UI's language from --language, instead of the device's.
    std::optional<Language> language;
    /// --remote-config, --analytics, --social and --ads.
    ServiceUrlOverrides serviceUrls;

    // The window.
    bool fullscreen = false;
    int windowWidth = 540;
    int windowHeight = 960;
    /// Writes the frame shown at captureAt seconds of the run's real-time clock as a PNG, then exits.
    std::optional<std::string> capturePath;
    double captureAt = 0.0;
    /// With --screenshots: the set of sizes (a name under assets/screenshots) to write once the menu shows,
    /// after which the run ends.
    std::optional<std::string> screenshotSet;
    /// The folder whose Screenshots subfolder receives them, instead of the shipped-files folder.
    std::optional<std::string> screenshotsDirectory;
    /// Logs, when the window run ends, how long its frames took (median, percentiles, the longest).
    bool frameStats = false;
    /// With --events: the window's run prints its events on stdout as a headless run does.
    bool printEvents = false;
};

/// The shortest --frame-time: ten thousand frames a simulated second. Far shorter frames would add less
/// than the clock's precision over a long run, and the clock would stop.
inline constexpr double MinFrameSeconds = 0.0001;
/// The longest --frame-time.
inline constexpr double MaxFrameSeconds = 1.0;

/// The options, or an error message naming the offending argument.
struct LaunchOptionsResult
{
    LaunchOptions options;
    std::string error;
};

/// Reads the arguments after the program name. --help anywhere asks for the help text.
LaunchOptionsResult ParseLaunchOptions(const std::vector<std::string>& arguments);

/// The --help text.
std::string LaunchUsage();

} // namespace game
