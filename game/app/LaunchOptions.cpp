#include "game/app/LaunchOptions.h"

#include "engine/platform/DecimalNumber.h"
#include "game/hud/LanguageIds.h"
#include "game/tools/ScreenshotSettings.h"

#include <charconv>
#include <cmath>

namespace game
{
namespace
{
bool ParseNumber(const std::string& text, double& out)
{
    const std::optional<double> number = engine::ParseDecimalNumber(text);
    if (!number || !std::isfinite(*number))
        return false;
    out = *number;
    return true;
}

bool ParseSeed(const std::string& text, std::uint64_t& out)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

bool TakesValue(const std::string& argument)
{
    return argument == "--data-dir" || argument == "--assets" || argument == "--script" ||
           argument == "--tuning" || argument == "--seed" || argument == "--frame-time" ||
           argument == "--max-seconds" || argument == "--size" || argument == "--capture" ||
           argument == "--capture-at" || argument == "--screenshots-dir" || argument == "--remote-config" ||
           argument == "--analytics" || argument == "--social" || argument == "--ads" ||
           argument == "--language";
}

// "WxH" with both sides between 64 and 8192 pixels.
bool ParseSize(const std::string& text, int& width, int& height)
{
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [widthEnd, widthError] = std::from_chars(begin, begin + x, width);
    const auto [heightEnd, heightError] = std::from_chars(begin + x + 1, end, height);
    return widthError == std::errc() && heightError == std::errc() && widthEnd == begin + x &&
           heightEnd == end && width >= 64 && height >= 64 && width <= 8192 && height <= 8192;
}

std::optional<std::string>* ServiceUrl(LaunchOptions& options, const std::string& argument)
{
    ServiceUrlOverrides& urls = options.serviceUrls;
    if (argument == "--remote-config")
        return &urls.remoteConfigUrl;
    if (argument == "--analytics")
        return &urls.analyticsUrl;
    if (argument == "--social")
        return &urls.socialUrl;
    if (argument == "--ads")
        return &urls.adsUrl;
    return nullptr;
}

// Stores one option's value; returns an error text, empty when the value is good.
std::string SetValue(LaunchOptions& options, const std::string& argument, const std::string& value)
{
    if (argument == "--seed")
        return ParseSeed(value, options.seed) ? "" : "--seed needs a whole number, not '" + value + "'";
    if (argument == "--size")
        return ParseSize(value, options.windowWidth, options.windowHeight)
                   ? ""
                   : "--size needs WIDTHxHEIGHT in pixels (64 to 8192 each), not '" + value + "'";
    if (argument == "--capture-at")
    {
        const bool good = ParseNumber(value, options.captureAt) && options.captureAt >= 0.0;
        return good ? "" : "--capture-at needs seconds of at least 0, not '" + value + "'";
    }
    if (argument == "--frame-time")
    {
        options.frameTimeGiven = true;
        const bool good = ParseNumber(value, options.frameSeconds) &&
                          options.frameSeconds >= MinFrameSeconds && options.frameSeconds <= MaxFrameSeconds;
        return good ? "" : "--frame-time needs seconds from 0.0001 to 1, not '" + value + "'";
    }
    if (argument == "--language")
    {
        options.language = LanguageFromId(value);
        return options.language != Language::Unknown
                   ? ""
                   : "--language needs one of " + KnownLanguageIds() + ", not '" + value + "'";
    }
    if (argument == "--max-seconds")
    {
        options.maxSecondsGiven = true;
        const bool good = ParseNumber(value, options.maxSeconds) && options.maxSeconds > 0.0;
        return good ? "" : "--max-seconds needs a positive number of seconds, not '" + value + "'";
    }
    // An empty URL switches the service off; the URL itself is checked with the other service settings.
    if (std::optional<std::string>* url = ServiceUrl(options, argument))
    {
        *url = value;
        return {};
    }
    // An empty path would silently fall back to a default folder, or to no file at all.
    if (value.empty())
        return argument + " needs a file or folder name";
    if (argument == "--data-dir")
        options.dataDirectory = value;
    else if (argument == "--assets")
        options.assetsDirectory = value;
    else if (argument == "--script")
        options.scriptPath = value;
    else if (argument == "--capture")
        options.capturePath = value;
    else if (argument == "--screenshots-dir")
        options.screenshotsDirectory = value;
    else
        options.tuningPath = value;
    return {};
}

std::string SetAutopilotSkill(LaunchOptions& options, const std::string& name)
{
    const std::optional<AutopilotSkill> skill = AutopilotSkillFromName(name);
    if (!skill)
        return "--autopilot takes none, tapper, novice or expert, not '" + name + "'";
    options.autopilotSkill = *skill;
    return {};
}

// Sets the run mode once; a second, different mode is a contradiction.
std::string SetMode(LaunchOptions& options, LaunchOptions::Mode mode, const std::string& argument)
{
    if (options.mode != LaunchOptions::Mode::Window && options.mode != mode)
        return argument + " cannot be combined with --headless or --demo given before it";
    options.mode = mode;
    return {};
}
} // namespace

std::string LaunchUsage()
{
    return "Usage: softland [options]\n"
           "  (no options)       play the game in a window\n"
           "  --headless         run with no window and no sound; print one JSON event per line\n"
           "  --demo             a short headless autopilot run, printed for people\n"
           "  --data-dir DIR     folder of the stored progress (default: $SOFTLAND_DATA_DIR,\n"
           "                     $XDG_DATA_HOME/softland or ~/.local/share/softland)\n"
           "  --assets DIR       folder of the game's data files\n"
           "  --seed N           seed of the random numbers (default 1)\n"
           "  --frame-time S     fixed real seconds per frame (default 1/60)\n"
           "  --max-seconds T    stop after T seconds of simulated real time (default 600)\n"
           "  --script FILE      script of timed inputs and commands ('-' reads stdin)\n"
           "  --autopilot [SKILL] fly every attempt with the built-in pilot: expert (the default),\n"
           "                     novice, which flies as a person new to the game (seeded by --seed),\n"
           "                     tapper (0.8 s of engine every 3 s) or none (never fires)\n"
           "  --tuning FILE      JSON object of tuning keys and values, served as activated remote values\n"
           "  --language ID      the UI's language instead of the device's: en, pl, es, it, de, fr, ru,\n"
           "                     pt, tr, zh (simplified Chinese) or zhtc (traditional Chinese)\n"
           "  --remote-config URL the tuning document to fetch (or $SOFTLAND_REMOTE_CONFIG_URL); --tuning "
           "wins\n"
           "  --analytics URL    the analytics tracking endpoint, .../matomo.php (or "
           "$SOFTLAND_ANALYTICS_URL)\n"
           "  --social URL       where app activations go (or $SOFTLAND_SOCIAL_URL)\n"
           "  --ads URL          the base of the ad unit documents (or $SOFTLAND_ADS_URL)\n"
           "  --windowed         play in a window (the default)\n"
           "  --fullscreen       play on the whole display (F11 switches while playing)\n"
           "  --size WxH         window size in pixels (default 540x960)\n"
           "  --capture FILE     write the frame shown at --capture-at seconds as a PNG and exit\n"
           "  --capture-at T     seconds of the run's clock for --capture (default 0)\n"
           "  --screenshots [SET] write screenshots in every size of a set (default AppStores; also\n"
           "                     Phone, Tablet) under Screenshots/ of the assets folder, then exit\n"
           "  --screenshots-dir DIR  put the Screenshots folder in DIR instead\n"
           "  --frame-stats      when the window closes, log the frame times: median, 95th and 99th\n"
           "                     percentiles, the longest, and how many took over 16.7 ms and 700 ms\n"
           "  --events           print the window's run events on stdout, as --headless does\n"
           "  --version          the game's version\n"
           "  --help             this text\n";
}

LaunchOptionsResult ParseLaunchOptions(const std::vector<std::string>& arguments)
{
    LaunchOptionsResult result;
    LaunchOptions& options = result.options;
    bool help = false;
    bool version = false;
    for (std::size_t i = 0; i < arguments.size() && result.error.empty(); ++i)
    {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h")
            help = true;
        else if (argument == "--headless")
            result.error = SetMode(options, LaunchOptions::Mode::Headless, argument);
        else if (argument == "--demo")
            result.error = SetMode(options, LaunchOptions::Mode::Demo, argument);
        else if (argument == "--autopilot")
        {
            options.autopilot = true;
            // The skill is optional: a following flag is not one.
            if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("-"))
                result.error = SetAutopilotSkill(options, arguments[++i]);
        }
        else if (argument == "--version")
            version = true;
        else if (argument == "--screenshots")
        {
            // The set's name is optional: a following flag is not one.
            const bool named = i + 1 < arguments.size() && !arguments[i + 1].starts_with("-");
            options.screenshotSet = named ? arguments[++i] : std::string(DefaultScreenshotSet);
        }
        else if (argument == "--frame-stats")
            options.frameStats = true;
        else if (argument == "--events")
            options.printEvents = true;
        else if (argument == "--windowed" || argument == "--fullscreen")
            options.fullscreen = argument == "--fullscreen";
        else if (!TakesValue(argument))
            result.error = "unknown argument '" + argument + "' (see --help)";
        else if (i + 1 == arguments.size())
            result.error = argument + " needs a value";
        else
            result.error = SetValue(options, argument, arguments[++i]);
    }
    if (result.error.empty() && options.capturePath && options.mode != LaunchOptions::Mode::Window)
        result.error = "--capture needs the window; it cannot be combined with --headless or --demo";
    if (result.error.empty() && (options.screenshotSet || options.screenshotsDirectory) &&
        (options.mode != LaunchOptions::Mode::Window || options.capturePath))
        result.error = "--screenshots needs the window alone; it cannot be combined with --headless, --demo "
                       "or --capture";
    if (result.error.empty() && options.printEvents && options.mode != LaunchOptions::Mode::Window)
        result.error = "--events is for the window; --headless prints its events already";
    if (result.error.empty() && options.screenshotsDirectory && !options.screenshotSet)
        result.error = "--screenshots-dir needs --screenshots";
    if (version && result.error.empty())
        options.mode = LaunchOptions::Mode::Version;
    if (help && result.error.empty())
        options.mode = LaunchOptions::Mode::Help;
    return result;
}

} // namespace game
