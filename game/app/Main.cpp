// softland: the game's entry point. By default it opens the game window; --headless prints JSON events for
// tools, and --demo (or a machine with no display) shows people a short autopilot run in the terminal.
#include "engine/platform/FileText.h"
#include "engine/platform/Log.h"
#include "engine/platform/LogCapture.h"
#include "game/app/DemoPrinter.h"
#include "game/app/GameStartup.h"
#include "game/app/HeadlessOutput.h"
#include "game/app/JsonLine.h"
#include "game/app/LaunchOptions.h"
#include "game/app/PlaySession.h"
#include "game/app/RunScript.h"
#include "game/app/ScratchDataFolder.h"
#include "game/app/WindowedGame.h"
#include "game/mission/LevelManager.h"
#include "game/services/Version.h"

#include <unistd.h>

#include <csignal>
#include <iostream>
#include <iterator>
#include <optional>
#include <string_view>

namespace
{
constexpr int kExitFinished = 0;
constexpr int kExitInternalError = 1;
constexpr int kExitBadInput = 2;
constexpr double kDemoSeconds = 90.0;

engine::FileText ReadScript(const std::string& path)
{
    if (path == "-")
        return engine::ReadDescriptorText(STDIN_FILENO, game::MaxRunScriptBytes);
    return engine::ReadFileOrPipeText(path, game::MaxRunScriptBytes);
}

// Lines logged while the game starts (a damaged store moved aside, say) belong to the run's output, so they
// are held back until the run can report them.
game::StartedGame StartGameHoldingLog(const game::LaunchOptions& options,
                                      std::vector<engine::LogEntry>& startupLog)
{
    const engine::LogCapture capture;
    game::StartedGame started = game::StartGame(options);
    startupLog = capture.Entries();
    return started;
}

int RunHeadless(const game::LaunchOptions& options, std::vector<game::ScriptLine> script, bool forPeople)
{
    std::vector<engine::LogEntry> startupLog;
    game::StartedGame started = StartGameHoldingLog(options, startupLog);
    if (!started.error.empty())
    {
        for (const engine::LogEntry& entry : startupLog)
            std::cerr << engine::Log::Prefix(entry.level) << entry.text << "\n";
        std::cerr << "softland: " << started.error << "\n";
        return kExitBadInput;
    }
    game::DemoPrinter printer(
        std::cout,
        [](int level) -> std::string
        {
            const game::LevelManager* levels = game::LevelManager::Instance();
            if (!levels || level < 0 || level >= static_cast<int>(levels->Levels.size()))
                return {};
            const game::LevelSettings& mission = levels->Levels[static_cast<std::size_t>(level)];
            return mission.MissionName + " (" + mission.MissionYear + ", " + mission.MannedDescription + ")";
        });
    game::PlaySession session(
        *started.engine, options, std::move(script), std::move(startupLog),
        [&](const nlohmann::json& event)
        {
            if (forPeople)
                printer.Print(event);
            else
                game::PrintJsonLine(std::cout, event);
        },
        started.content->services);
    const game::HeadlessOutput output(*started.engine, [&session](std::string_view clip, bool loop)
                                      { session.ReportSound(clip, loop); });
    if (started.services && started.services->Http())
        session.LoadAtTheNetworksPace();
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
    if (options.mode == game::LaunchOptions::Mode::Version)
    {
        std::cout << "softland " << game::SoftlandVersion << "\n";
        return kExitFinished;
    }

    std::vector<game::ScriptLine> script;
    if (options.scriptPath)
    {
        const engine::FileText read = ReadScript(*options.scriptPath);
        if (!read.text)
        {
            const std::string what = *options.scriptPath == "-" ? "from standard input" : *options.scriptPath;
            std::cerr << "softland: cannot read the script " << what << " (it " << read.problem << ")\n";
            return kExitBadInput;
        }
        game::RunScriptResult result = game::ParseRunScript(*read.text);
        if (!result.error.empty())
        {
            std::cerr << "softland: " << result.error << "\n";
            return kExitBadInput;
        }
        script = std::move(result.lines);
    }

    if (options.mode == game::LaunchOptions::Mode::Headless)
        return RunHeadless(options, std::move(script), false);

    if (options.mode == game::LaunchOptions::Mode::Window)
    {
        if (game::HasDisplay())
        {
            const game::WindowedResult result = game::RunWindowed(options, script);
            if (result != game::WindowedResult::NoWindow)
                return result == game::WindowedResult::Finished ? kExitFinished : kExitBadInput;
        }
        if (options.capturePath)
        {
            std::cerr << "softland: --capture needs a window, and none could be opened "
                         "(try SDL_VIDEODRIVER=offscreen)\n";
            return kExitBadInput;
        }
        std::cout
            << "softland: no display to open a window on; running the headless autopilot demo instead\n";
    }

    // A short autopilot run, printed for people. Its landings are the autopilot's, not the player's: unless
    // a data folder was named, it plays on a scratch one and leaves the player's progress as it was.
    options.autopilot = true;
    if (!options.scriptPath && !options.maxSecondsGiven)
        options.maxSeconds = kDemoSeconds;
    const game::ScratchDataFolder scratch;
    if (!options.dataDirectory && !scratch.Path().empty())
        options.dataDirectory = scratch.Path().string();
    return RunHeadless(options, std::move(script), true);
}
} // namespace

int main(int argc, char** argv)
{
    // Under a file size limit a write past it would kill the game; ignored, it fails with EFBIG, and a
    // save that cannot be written keeps the last good file, as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    try
    {
        return Run(argc, argv);
    }
    catch (const std::exception& error)
    {
        std::cerr << "softland: internal error: " << error.what() << "\n";
        return kExitInternalError;
    }
    catch (...)
    {
        std::cerr << "softland: internal error\n";
        return kExitInternalError;
    }
}
