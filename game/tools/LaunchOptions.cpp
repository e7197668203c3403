#include "tools/LaunchOptions.h"

#include <charconv>
#include <cmath>

namespace game
{
namespace
{
bool ParseNumber(const std::string& text, double& out)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

bool ParseSeed(const std::string& text, std::uint64_t& out)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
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
           "  --autopilot        fly every attempt with the built-in pilot\n"
           "  --tuning FILE      JSON object of tuning keys and values, served as activated remote values\n"
           "  --help             this text\n";
}

LaunchOptionsResult ParseLaunchOptions(const std::vector<std::string>& arguments)
{
    LaunchOptionsResult result;
    LaunchOptions& options = result.options;
    auto fail = [&](std::string message)
    {
        result.error = std::move(message);
        return result;
    };

    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        auto value = [&]() -> const std::string*
        { return i + 1 < arguments.size() ? &arguments[++i] : nullptr; };

        if (argument == "--help" || argument == "-h")
            options.mode = LaunchOptions::Mode::Help;
        else if (argument == "--headless")
            options.mode = LaunchOptions::Mode::Headless;
        else if (argument == "--demo")
            options.mode = LaunchOptions::Mode::Demo;
        else if (argument == "--autopilot")
            options.autopilot = true;
        else if (argument == "--data-dir" || argument == "--assets" || argument == "--script" ||
                 argument == "--tuning" || argument == "--seed" || argument == "--frame-time" ||
                 argument == "--max-seconds")
        {
            const std::string* text = value();
            if (!text)
                return fail(argument + " needs a value");
            if (argument == "--data-dir")
                options.dataDirectory = *text;
            else if (argument == "--assets")
                options.assetsDirectory = *text;
            else if (argument == "--script")
                options.scriptPath = *text;
            else if (argument == "--tuning")
                options.tuningPath = *text;
            else if (argument == "--seed")
            {
                if (!ParseSeed(*text, options.seed))
                    return fail("--seed needs a whole number, not '" + *text + "'");
            }
            else if (argument == "--frame-time")
            {
                if (!ParseNumber(*text, options.frameSeconds) || options.frameSeconds <= 0.0 ||
                    options.frameSeconds > 1.0)
                    return fail("--frame-time needs seconds above 0 and at most 1, not '" + *text + "'");
                options.frameTimeGiven = true;
            }
            else if (!ParseNumber(*text, options.maxSeconds) || options.maxSeconds <= 0.0)
                return fail("--max-seconds needs a positive number of seconds, not '" + *text + "'");
        }
        else
            return fail("unknown argument '" + argument + "' (see --help)");
    }
    return result;
}

} // namespace game
