#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

/// One thing a run script makes happen.
struct ScriptAction
{
    enum class Kind
    {
        PressSpace,
        ReleaseSpace,
        Touch,
        Untouch,
        KeyEscape,
        Command,
        SnapshotUi,
        Quit,
    };

    Kind kind = Kind::Quit;
    float x = 0.0f; // touch position as screen fractions
    float y = 0.0f;
    std::string command;
};

/// A script line: at a time of the run, or some seconds after the next time an event is printed.
struct ScriptLine
{
    int lineNumber = 0;
    bool onEvent = false;
    double seconds = 0.0; // `at` time, or the delay after the event
    std::string event;
    bool repeats = false; // an `every` line: after each time the event is printed, not only the next
    ScriptAction action;
};

struct RunScriptResult
{
    std::vector<ScriptLine> lines;
    std::string error;
};

/// Far above any run script people or tools write; a larger one is refused before it is read into memory.
inline constexpr std::size_t MaxRunScriptBytes = 16 * 1024 * 1024;

/// Parses a run script: `at T ACTION`, `on EVENT [after S] ACTION` or `every EVENT [after S] ACTION` per
/// line; blank lines and lines starting with '#' are skipped. The error names the first malformed line.
RunScriptResult ParseRunScript(std::string_view text);

/// Event names the runner prints, which `on` lines may wait for.
const std::vector<std::string>& RunnerEventNames();
/// Commands a script may send to the menu.
const std::vector<std::string>& ScriptCommandNames();

} // namespace game
