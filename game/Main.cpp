// softland: the game's entry point. Until the window exists the game runs headless: --headless prints
// JSON events for tools, --demo (and no argument) a short autopilot run for people.
#include "engine/Log.h"
#include "loading/GameStartup.h"
#include "tools/DemoPrinter.h"
#include "tools/HeadlessSession.h"
#include "tools/LaunchOptions.h"
#include "tools/RunScript.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace
{
constexpr int kExitFinished = 0;
constexpr int kExitInternalError = 1;
constexpr int kExitBadInput = 2;

bool ReadScript(const std::string& path, std::string& text)
{
    if (path == "-")
    {
        std::ostringstream all;
        all << std::cin.rdbuf();
        text = all.str();
        return true;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream all;
    all << file.rdbuf();
    text = all.str();
    return true;
}

int RunHeadless(const game::LaunchOptions& options, std::vector<game::ScriptLine> script, bool forPeople)
{
    game::StartedGame started = game::StartGame(options);
    if (!started.error.empty())
    {
        std::cerr << "softland: " << started.error << "\n";
        return kExitBadInput;
    }
    game::DemoPrinter printer(std::cout);
    game::HeadlessSession session(*started.engine, options, std::move(script),
                                  [&](const nlohmann::json& event)
                                  {
                                      if (forPeople)
                                          printer.Print(event);
                                      else
                                          std::cout << event.dump() << "\n";
                                  });
    session.Run();
    std::cout.flush();
    return kExitFinished;
}

int Run(int argc, char** argv)
{
    const game::LaunchOptionsResult parsed =
        game::ParseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty())
    {
        std::cerr << "softland: " << parsed.error << "\n";
        return kExitBadInput;
    }
    game::LaunchOptions options = parsed.options;
    if (options.mode == game::LaunchOptions::Mode::Help)
    {
        std::cout << game::LaunchUsage();
        return kExitFinished;
    }

    std::vector<game::ScriptLine> script;
    if (options.scriptPath)
    {
        std::string text;
        if (!ReadScript(*options.scriptPath, text))
        {
            std::cerr << "softland: cannot read the script " << *options.scriptPath << "\n";
            return kExitBadInput;
        }
        game::RunScriptResult result = game::ParseRunScript(text);
        if (!result.error.empty())
        {
            std::cerr << "softland: " << result.error << "\n";
            return kExitBadInput;
        }
        script = std::move(result.lines);
    }

    if (options.mode == game::LaunchOptions::Mode::Headless)
        return RunHeadless(options, std::move(script), false);

    // No window yet: show people a short run of the autopilot instead.
    options.autopilot = true;
    if (!options.scriptPath && options.maxSeconds == 600.0)
        options.maxSeconds = 90.0;
    return RunHeadless(options, std::move(script), true);
}
} // namespace

int main(int argc, char** argv)
{
    try
    {
        return Run(argc, argv);
    }
    catch (const std::exception& error)
    {
        std::cerr << "softland: internal error: " << error.what() << "\n";
        return kExitInternalError;
    }
}
