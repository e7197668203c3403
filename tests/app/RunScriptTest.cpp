#include "game/app/RunScript.h"

#include "game/app/RunnerEvents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using game::ParseRunScript;
using game::RunScriptResult;
using game::ScriptAction;
using Kind = game::ScriptAction::Kind;

struct GoodLine
{
    std::string text;
    bool onEvent;
    double seconds;
    std::string event;
    Kind kind;
    float x = 0.0f;
    float y = 0.0f;
    std::string command = "";
};

TEST(RunScriptTest, GoodLinesBecomeTimedOrEventActions)
{
    const std::vector<GoodLine> cases{
        {"at 0 press space", false, 0.0, "", Kind::PressSpace},
        {"at 2.5 release space", false, 2.5, "", Kind::ReleaseSpace},
        {"at 1e1 touch 0.25 1", false, 10.0, "", Kind::Touch, 0.25f, 1.0f},
        {"at 3 untouch", false, 3.0, "", Kind::Untouch},
        {"at 4 key escape", false, 4.0, "", Kind::KeyEscape},
        {"at 4.5 snapshot ui", false, 4.5, "", Kind::SnapshotUi},
        {"at 0.5 command OnStartNewGame", false, 0.5, "", Kind::Command, 0, 0, "OnStartNewGame"},
        {"at 9 quit", false, 9.0, "", Kind::Quit},
        {"on crash quit", true, 0.0, "crash", Kind::Quit},
        {"on proposal_shown after 0.5 command StartShowingRewardedVideo", true, 0.5, "proposal_shown",
         Kind::Command, 0, 0, "StartShowingRewardedVideo"},
        {"  on   scene_loaded\tafter 2 press space  ", true, 2.0, "scene_loaded", Kind::PressSpace},
        {"at 1 quit\r", false, 1.0, "", Kind::Quit},
    };
    for (const GoodLine& c : cases)
    {
        const RunScriptResult result = ParseRunScript(c.text);
        SCOPED_TRACE(c.text);
        ASSERT_EQ(result.error, "");
        ASSERT_EQ(result.lines.size(), 1u);
        const game::ScriptLine& line = result.lines[0];
        EXPECT_EQ(line.lineNumber, 1);
        EXPECT_EQ(line.onEvent, c.onEvent);
        EXPECT_DOUBLE_EQ(line.seconds, c.seconds);
        EXPECT_EQ(line.event, c.event);
        EXPECT_EQ(line.action.kind, c.kind);
        EXPECT_FLOAT_EQ(line.action.x, c.x);
        EXPECT_FLOAT_EQ(line.action.y, c.y);
        EXPECT_EQ(line.action.command, c.command);
    }
}

TEST(RunScriptTest, OnlyEveryLinesRepeat)
{
    const RunScriptResult result =
        ParseRunScript("on crash quit\n"
                       "every proposal_shown after 0.2 command StartShowingRewardedVideo\n");
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(result.lines.size(), 2u);
    EXPECT_FALSE(result.lines[0].repeats);
    EXPECT_TRUE(result.lines[1].repeats);
    EXPECT_TRUE(result.lines[1].onEvent);
    EXPECT_EQ(result.lines[1].event, "proposal_shown");
    EXPECT_DOUBLE_EQ(result.lines[1].seconds, 0.2);
    EXPECT_EQ(result.lines[1].action.command, "StartShowingRewardedVideo");
}

TEST(RunScriptTest, BlankAndCommentLinesAreSkippedButCounted)
{
    const RunScriptResult result = ParseRunScript("# start the level\n"
                                                  "\n"
                                                  "   \t\n"
                                                  "at 0.5 command OnStartNewGame\n"
                                                  "  # hold the engine\n"
                                                  "on level_started after 1 press space");
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(result.lines.size(), 2u);
    EXPECT_EQ(result.lines[0].lineNumber, 4);
    EXPECT_EQ(result.lines[1].lineNumber, 6);
    EXPECT_TRUE(ParseRunScript("").lines.empty());
}

// The event names of the README's table of printed events, in its order.
std::vector<std::string> ReadmeEventNames()
{
    std::ifstream readme(std::filesystem::path(SOFTLAND_SOURCE_ASSETS).parent_path() / "README.md");
    std::vector<std::string> names;
    bool inEvents = false;
    for (std::string line; std::getline(readme, line);)
    {
        if (line.starts_with("### "))
            inEvents = line == "### Events";
        else if (inEvents && line.starts_with("| `"))
            names.push_back(line.substr(3, line.find('`', 3) - 3));
    }
    return names;
}

TEST(RunScriptTest, EveryEventOfTheReadmesTableCanBeWaitedFor)
{
    const std::vector<std::string> documented = ReadmeEventNames();
    EXPECT_EQ(documented, std::vector<std::string>(game::RunnerEvents.begin(), game::RunnerEvents.end()))
        << "the README's table lists the events a run prints";
    for (const std::string& event : documented)
    {
        EXPECT_EQ(ParseRunScript("on " + event + " quit").error, "") << event;
        EXPECT_EQ(ParseRunScript("every " + event + " after 1 snapshot ui").error, "") << event;
    }
}

TEST(RunScriptTest, EveryMenuCommandIsAccepted)
{
    for (const char* command :
         {"OnStartNewGame", "MoveToNextPlanet", "MoveToPrevPlanet", "OnToggleMusic", "CloseRetryProposal",
          "StartShowingRewardedVideo", "CloseClosingScreen", "ReplayFirstMission"})
        EXPECT_EQ(ParseRunScript(std::string("at 1 command ") + command).error, "") << command;
}

TEST(RunScriptTest, AMalformedLineIsRefusedWithItsNumberAndNoLinesAreKept)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"jump", "script line 1: a line starts with 'at', 'on' or 'every'"},
        {"at", "script line 1: 'at' needs a time in seconds"},
        {"at soon quit", "script line 1: 'at' needs a time in seconds"},
        {"at -1 quit", "script line 1: 'at' needs a time in seconds"},
        {"at 1e999 quit", "script line 1: 'at' needs a time in seconds"},
        {"at nan quit", "script line 1: 'at' needs a time in seconds"},
        {"at 1", "script line 1: an action is missing"},
        {"at 1 fly", "script line 1: unknown action 'fly'"},
        {"at 1 press enter", "script line 1: 'press' takes only 'space'"},
        {"at 1 release space now", "script line 1: 'release' takes only 'space'"},
        {"at 1 touch 0.5", "script line 1: 'touch' needs two screen fractions"},
        {"at 1 touch 0.5 1.5", "script line 1: 'touch' needs two screen fractions"},
        {"at 1 touch -0.1 0.5", "script line 1: 'touch' needs two screen fractions"},
        {"at 1 untouch 0.5 0.5", "script line 1: 'untouch' takes nothing after it"},
        {"at 1 key back", "script line 1: 'key' takes only 'escape'"},
        {"at 1 command Explode", "script line 1: 'command' needs one menu command"},
        {"at 1 command", "script line 1: 'command' needs one menu command"},
        {"at 1 quit now", "script line 1: 'quit' takes nothing after it"},
        {"at 1 quit # inline comments are not comments", "script line 1: 'quit' takes nothing after it"},
        {"on", "script line 1: 'on' needs the name of a printed event"},
        {"on touchdown quit", "script line 1: unknown event 'touchdown'"},
        {"every", "script line 1: 'every' needs the name of a printed event"},
        {"every crash after soon quit", "script line 1: 'after' needs a delay in seconds"},
        {"on crash after quit", "script line 1: 'after' needs a delay in seconds"},
        {"on crash after", "script line 1: 'after' needs a delay in seconds"},
        {"on crash after 1", "script line 1: an action is missing"},
        {"on crash", "script line 1: an action is missing"},
        {"# fine\nat 1 quit\n\nat 2 hover\nat x quit", "script line 4: unknown action 'hover'"},
        // Bytes a terminal would act on are shown, not sent to it.
        {"at 1 ju\x1b[2Jmp", "script line 1: unknown action 'ju\\x1b[2Jmp'"},
        {"on cr\x07"
         "ash quit",
         "script line 1: unknown event 'cr\\x07ash'"},
        {"at 1 pr\x7f\xc3\xa9ss space", "script line 1: unknown action 'pr\\x7f\\xc3\\xa9ss'"},
        {"at 1 \\x1b", "script line 1: unknown action '\\\\x1b'"},
    };
    for (const auto& [text, expected] : cases)
    {
        const RunScriptResult result = ParseRunScript(text);
        EXPECT_EQ(result.error.substr(0, expected.size()), expected) << text << "\ngave: " << result.error;
        EXPECT_TRUE(result.lines.empty()) << text;
    }
}

} // namespace
