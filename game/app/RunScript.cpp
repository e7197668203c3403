#include "game/app/RunScript.h"

#include "engine/platform/DecimalNumber.h"
#include "game/app/PrintableText.h"
#include "game/app/RunnerEvents.h"
#include "game/mission/MenuCommands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace game
{
namespace
{
bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool ParseSeconds(const std::string& text, double& out)
{
    const std::optional<double> number = engine::ParseDecimalNumber(text);
    if (!number || !std::isfinite(*number) || *number < 0.0)
        return false;
    out = *number;
    return true;
}

bool ParseFraction(const std::string& text, float& out)
{
    double value = 0.0;
    if (!ParseSeconds(text, value) || value > 1.0)
        return false;
    out = static_cast<float>(value);
    return true;
}

// Parses the action words; returns an error text, empty when the action is good.
std::string ParseAction(const std::vector<std::string>& words, std::size_t first, ScriptAction& action)
{
    const std::size_t count = words.size() - first;
    auto word = [&](std::size_t i) { return words[first + i]; };
    if (count == 0)
        return "an action is missing";
    const std::string& verb = word(0);
    if (verb == "press" || verb == "release")
    {
        if (count != 2 || word(1) != "space")
            return "'" + PrintableText(verb) + "' takes only 'space'";
        action.kind = verb == "press" ? ScriptAction::Kind::PressSpace : ScriptAction::Kind::ReleaseSpace;
    }
    else if (verb == "touch")
    {
        if (count != 3 || !ParseFraction(word(1), action.x) || !ParseFraction(word(2), action.y))
            return "'touch' needs two screen fractions between 0 and 1";
        action.kind = ScriptAction::Kind::Touch;
    }
    else if (verb == "key")
    {
        if (count != 2 || word(1) != "escape")
            return "'key' takes only 'escape'";
        action.kind = ScriptAction::Kind::KeyEscape;
    }
    else if (verb == "command")
    {
        if (count != 2 || !Contains(ScriptCommandNames(), word(1)))
            return "'command' needs one menu command, such as OnStartNewGame";
        action.kind = ScriptAction::Kind::Command;
        action.command = word(1);
    }
    else if (verb == "snapshot")
    {
        if (count != 2 || word(1) != "ui")
            return "'snapshot' takes only 'ui'";
        action.kind = ScriptAction::Kind::SnapshotUi;
    }
    else if (verb == "untouch" || verb == "quit")
    {
        if (count != 1)
            return "'" + PrintableText(verb) + "' takes nothing after it";
        action.kind = verb == "quit" ? ScriptAction::Kind::Quit : ScriptAction::Kind::Untouch;
    }
    else
        return "unknown action '" + PrintableText(verb) + "'";
    return {};
}

std::string ParseLine(const std::vector<std::string>& words, ScriptLine& line)
{
    if (words[0] == "at")
    {
        if (words.size() < 2 || !ParseSeconds(words[1], line.seconds))
            return "'at' needs a time in seconds";
        return ParseAction(words, 2, line.action);
    }
    if (words[0] == "on" || words[0] == "every")
    {
        if (words.size() < 2)
            return "'" + words[0] + "' needs the name of a printed event";
        if (!Contains(RunnerEventNames(), words[1]))
            return "unknown event '" + PrintableText(words[1]) + "'";
        line.onEvent = true;
        line.repeats = words[0] == "every";
        line.event = words[1];
        std::size_t next = 2;
        if (words.size() > 2 && words[2] == "after")
        {
            if (words.size() < 4 || !ParseSeconds(words[3], line.seconds))
                return "'after' needs a delay in seconds";
            next = 4;
        }
        return ParseAction(words, next, line.action);
    }
    return "a line starts with 'at', 'on' or 'every'";
}
} // namespace

const std::vector<std::string>& RunnerEventNames()
{
    static const std::vector<std::string> names(RunnerEvents.begin(), RunnerEvents.end());
    return names;
}

const std::vector<std::string>& ScriptCommandNames()
{
    static const std::vector<std::string> names = []
    {
        std::vector<std::string> all;
        for (const MenuCommand& command : MenuCommands())
            all.emplace_back(command.name);
        return all;
    }();
    return names;
}

RunScriptResult ParseRunScript(std::string_view text)
{
    RunScriptResult result;
    std::istringstream stream{std::string(text)};
    std::string raw;
    int number = 0;
    while (std::getline(stream, raw))
    {
        ++number;
        std::istringstream lineStream(raw);
        std::vector<std::string> words;
        for (std::string word; lineStream >> word;)
            words.push_back(word);
        if (words.empty() || words[0].starts_with('#'))
            continue;
        ScriptLine line;
        line.lineNumber = number;
        if (std::string error = ParseLine(words, line); !error.empty())
        {
            result.lines.clear();
            result.error = "script line " + std::to_string(number) + ": " + error;
            return result;
        }
        result.lines.push_back(std::move(line));
    }
    return result;
}

} // namespace game
