// Whole attempts through `softland --headless`, the way tools and people use it: the real binary, its
// flags, its stdout and its exit code.
#include "engine/platform/DataDirectoryLock.h"
#include "support/LoopbackServer.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
using nlohmann::json;

// The free fall of the highest level lasts about a minute of game time.
constexpr const char* kAttemptSeconds = "120";
constexpr const char* kStartAndFallFreely = "at 0.5 command OnStartNewGame\n"
                                            "on attempt_ended quit\n";

std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// What one run of the binary printed and how it ended.
struct RunOutput
{
    int exitCode = -1;
    std::string out;
    std::string err;
    std::vector<json> events;

    std::vector<json> Named(const std::string& name) const
    {
        std::vector<json> named;
        for (const json& event : events)
            if (event["event"] == name)
                named.push_back(event);
        return named;
    }
    json First(const std::string& name) const
    {
        const std::vector<json> named = Named(name);
        return named.empty() ? json() : named.front();
    }
    json Summary() const { return events.empty() ? json() : events.back(); }
    bool HasSound(const std::string& clip) const
    {
        for (const json& sound : Named("sound"))
            if (sound["clip"] == clip)
                return true;
        return false;
    }
};

// Every line of stdout is one JSON object with its name, time and level, in time order; point summaries
// come at most once a second; the summary comes last.
void ExpectWellFormed(const RunOutput& run)
{
    ASSERT_FALSE(run.events.empty()) << run.err;
    double lastTime = 0.0;
    double lastPointTime = -1.0;
    for (const json& event : run.events)
    {
        ASSERT_TRUE(event.is_object());
        ASSERT_TRUE(event.contains("event") && event["event"].is_string()) << event;
        ASSERT_TRUE(event.contains("t") && event["t"].is_number()) << event;
        ASSERT_TRUE(event.contains("level") && event["level"].is_number_integer()) << event;
        EXPECT_GE(event["t"].get<double>(), lastTime) << event;
        lastTime = event["t"].get<double>();
        if (event["event"] == "point")
        {
            EXPECT_TRUE(lastPointTime < 0.0 || lastTime - lastPointTime >= 1.0 - 1e-9) << event;
            lastPointTime = lastTime;
        }
    }
    EXPECT_EQ(run.events.back()["event"], "summary");
    EXPECT_EQ(run.Named("summary").size(), 1u);
}

class RunnerTest : public testing::Test
{
protected:
    RunnerTest() { std::filesystem::create_directories(DataFolder()); }

    std::filesystem::path DataFolder() const { return m_Folder.Path() / "data"; }

    std::string Write(const std::string& name, const std::string& text) const
    {
        const std::filesystem::path path = m_Folder.Path() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    /// Gives the stored progress the levels up to this one-based number, as a player who got there has.
    void StoreUnlockedLevels(int levelNumber) const
    {
        std::ofstream(DataFolder() / "prefs.json") << json{{"MaxUnlockedLevel", levelNumber}}.dump();
    }

    /// Runs the binary with the arguments; stdin comes from the file when one is given.
    RunOutput Softland(const std::vector<std::string>& arguments, const std::string& stdinFile = "") const
    {
        const std::filesystem::path errFile = m_Folder.Path() / "stderr.txt";
        std::string command = Quoted(SOFTLAND_BINARY);
        for (const std::string& argument : arguments)
            command += " " + Quoted(argument);
        command += " 2>" + Quoted(errFile.string());
        command += " <" + (stdinFile.empty() ? std::string("/dev/null") : Quoted(stdinFile));

        RunOutput run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
        {
            ADD_FAILURE() << "could not start " << command;
            return run;
        }
        char buffer[65536];
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            run.out.append(buffer, read);
        const int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.err = ReadAll(errFile);

        return run;
    }

    /// A headless run on this test's data folder; it must finish and print only well-formed events.
    RunOutput Headless(std::vector<std::string> arguments, const std::string& stdinFile = "") const
    {
        arguments.insert(arguments.begin(), {"--headless", "--data-dir", DataFolder().string()});
        RunOutput run = Softland(arguments, stdinFile);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);)
        {
            json event = json::parse(line, nullptr, false);
            if (event.is_discarded())
                ADD_FAILURE() << "not a JSON line on stdout: " << line;
            else
                run.events.push_back(std::move(event));
        }
        ExpectWellFormed(run);
        return run;
    }
    RunOutput Scripted(const std::string& script, std::vector<std::string> arguments = {}) const
    {
        arguments.insert(arguments.end(),
                         {"--script", Write("script.txt", script), "--max-seconds", kAttemptSeconds});
        return Headless(arguments);
    }
    RunOutput Autopilot() const
    {
        return Headless({"--autopilot", "--script", Write("script.txt", "on attempt_ended quit\n"),
                         "--max-seconds", kAttemptSeconds});
    }

    support::TempDirectory m_Folder;
};

const json& ShippedLevels()
{
    static const json levels = json::parse(
        ReadAll(std::filesystem::path(SOFTLAND_SOURCE_ASSETS) / "levels" / "levels.json"))["levels"];
    return levels;
}

/// A shipped level's settings, by zero-based index.
json ShippedLevel(int index)
{
    return ShippedLevels().at(static_cast<std::size_t>(index));
}

int ShippedLevelCount()
{
    return static_cast<int>(ShippedLevels().size());
}

/// The one-based number of a shipped mission, so that tests keep their level when the list is reordered.
int ShippedLevelNumber(std::string_view mission)
{
    for (int index = 0; index < ShippedLevelCount(); ++index)
        if (ShippedLevel(index)["MissionName"] == mission)
            return index + 1;
    ADD_FAILURE() << "no shipped mission " << mission;
    return 1;
}

/// The one-based numbers of the shipped levels that end on the pad rather than in a flyby.
std::vector<int> ShippedLandingLevelNumbers()
{
    std::vector<int> numbers;
    for (int index = 0; index < ShippedLevelCount(); ++index)
        if (ShippedLevel(index)["MannedDescription"] != "Flyby")
            numbers.push_back(index + 1);
    return numbers;
}

class RunnerFreeFallTest : public RunnerTest, public testing::WithParamInterface<int>
{
};

// A fall without the engine ends in a crash: in the field, on the fixed rock under a drifting one that the
// free fall smashed, or else on the pad: outside the landing phase every level's top speed is above its
// landing limit, and inside it the cushion and drag still leave the fall faster than that.
TEST_P(RunnerFreeFallTest, AFallWithoutTheEngineCrashes)
{
    const int levelNumber = GetParam();
    StoreUnlockedLevels(levelNumber);

    const RunOutput run = Scripted(kStartAndFallFreely);

    EXPECT_EQ(run.First("level_started")["level"], levelNumber - 1) << run.out;
    EXPECT_FALSE(run.HasSound("Thrust")) << "nothing fired the engine";
    EXPECT_TRUE(run.Named("landing").empty()) << run.out;
    ASSERT_EQ(run.Named("crash").size(), 1u) << run.out;
    const json crash = run.First("crash");
    if (crash["height"].get<double>() < 1.0)
    {
        EXPECT_GT(crash["speed"].get<double>(),
                  ShippedLevel(levelNumber - 1)["CollisionSpeed"].get<double>());
        const std::vector<json> sounds = run.Named("sound");
        const auto warning = std::find_if(sounds.begin(), sounds.end(),
                                          [](const json& sound) { return sound["clip"] == "SpeedWarning"; });
        ASSERT_NE(warning, sounds.end()) << "the fall was warned of near the ground";
        EXPECT_LT((*warning)["t"].get<double>(), crash["t"].get<double>());
    }
    else
        EXPECT_FALSE(run.Named("rock_destroyed").empty())
            << "the first rock of a pair went, the second did not";

    const json ended = run.First("attempt_ended");
    EXPECT_EQ(ended["success"], false);
    EXPECT_EQ(ended["retries"], 1);
    EXPECT_EQ(ended["max_unlocked_level"], levelNumber);
    EXPECT_EQ(run.Summary()["stored"]["RetriesAfterLastSuccess"], 1);
    EXPECT_TRUE(run.Named("proposal_shown").empty()) << "the shipped tuning offers no retry";
}

INSTANTIATE_TEST_SUITE_P(RunnerShippedLevels, RunnerFreeFallTest,
                         testing::ValuesIn(ShippedLandingLevelNumbers()),
                         [](const testing::TestParamInfo<int>& testInfo)
                         { return "Level" + std::to_string(testInfo.param); });

TEST_F(RunnerTest, TheFlybyMissionSucceedsAtTheApproachEvenInFreeFall)
{
    StoreUnlockedLevels(ShippedLevelNumber("Mariner 4"));
    const RunOutput run = Scripted(kStartAndFallFreely);

    EXPECT_EQ(run.Named("flyby").size(), 1u) << run.out;
    EXPECT_TRUE(run.Named("crash").empty());
    EXPECT_EQ(run.First("attempt_ended")["success"], true);
}

TEST_F(RunnerTest, TheAutopilotLandsLevelOneAndTheNextRunOpensOnLevelTwo)
{
    const RunOutput first = Autopilot();

    EXPECT_EQ(first.Named("landing").size(), 1u) << first.out;
    EXPECT_TRUE(first.Named("crash").empty());
    const json ended = first.First("attempt_ended");
    EXPECT_EQ(ended["level"], 0);
    EXPECT_EQ(ended["success"], true);
    EXPECT_EQ(ended["max_unlocked_level"], 2);
    EXPECT_EQ(ended["retries"], 0);
    EXPECT_GE(ended["points"].get<int>(), 1000) << "the landing award of level 1";
    EXPECT_EQ(first.Summary()["stored"]["MaxUnlockedLevel"], 2);
    EXPECT_EQ(first.Summary()["stored"]["Highscore_0"], ended["points"]);
    // "level" is the level index in every event; a log line's own level is its "severity".
    const json log = first.First("log");
    EXPECT_EQ(log["severity"], "info");
    EXPECT_EQ(log["text"], "ADs debug: Initialized");
    EXPECT_EQ(log["level"], 0);

    const RunOutput second = Headless({"--max-seconds", "1"});
    const json menu = second.First("scene_loaded");
    EXPECT_EQ(menu["mode"], "menu");
    EXPECT_EQ(menu["level"], 1);
    EXPECT_EQ(second.Summary()["max_unlocked_level"], 2);
}

class RunnerLandingTest : public RunnerTest, public testing::WithParamInterface<const char*>
{
};

// A plain landing, one with the manual landing phase, one hardcore as well, and the last level, which
// unlocks nothing.
TEST_P(RunnerLandingTest, TheAutopilotLandsALaterLevelAndUnlocksTheNext)
{
    const int levelNumber = ShippedLevelNumber(GetParam());
    StoreUnlockedLevels(levelNumber);

    const RunOutput run = Autopilot();

    ASSERT_EQ(run.Named("landing").size(), 1u) << run.out;
    EXPECT_TRUE(run.Named("crash").empty());
    const json ended = run.First("attempt_ended");
    EXPECT_EQ(ended["level"], levelNumber - 1);
    EXPECT_EQ(ended["success"], true);
    EXPECT_GE(ended["points"].get<int>(), levelNumber * 1000);
    EXPECT_EQ(ended["max_unlocked_level"], std::min(levelNumber + 1, ShippedLevelCount()));
    EXPECT_EQ(run.Summary()["stored"]["MaxUnlockedLevel"], std::min(levelNumber + 1, ShippedLevelCount()));
}

INSTANTIATE_TEST_SUITE_P(RunnerShippedLevels, RunnerLandingTest,
                         testing::Values("Luna 9", "Apollo 11", "Curiosity", "SLIM"),
                         [](const testing::TestParamInfo<const char*>& testInfo)
                         {
                             std::string name = testInfo.param;
                             std::erase(name, ' ');
                             return name;
                         });

// After the last mission the closing screen lists every mission flown with its best and their total; the
// autopilot reads it for a few seconds before it goes back to the menu.
TEST_F(RunnerTest, TheAutopilotReadsTheClosingScreenBeforeItLeavesIt)
{
    const int last = ShippedLevelCount();
    StoreUnlockedLevels(last);
    const RunOutput run = Headless({"--autopilot", "--script",
                                    Write("script.txt", "on landing after 4 snapshot ui\n"
                                                        "on landing after 6 snapshot ui\n"
                                                        "on landing after 6.5 quit\n"),
                                    "--max-seconds", kAttemptSeconds});

    const std::vector<json> snapshots = run.Named("ui");
    ASSERT_EQ(snapshots.size(), 2u) << run.out;
    auto shows = [](const json& snapshot, const std::string& words)
    {
        for (const json& text : snapshot["texts"])
            if (text["text"].get<std::string>().find(words) != std::string::npos)
                return true;
        return false;
    };
    const int best = run.First("landing")["points"].get<int>();
    const std::string lastMission = ShippedLevel(last - 1)["MissionName"].get<std::string>();
    EXPECT_TRUE(shows(snapshots[0], "ALL MISSIONS COMPLETED")) << snapshots[0];
    EXPECT_TRUE(shows(snapshots[0], std::to_string(last) + "  " + lastMission + "  " + std::to_string(best)));
    EXPECT_TRUE(shows(snapshots[0], "TOTAL SCORE: " + std::to_string(best))) << "the only mission flown";
    EXPECT_FALSE(shows(snapshots[1], "ALL MISSIONS COMPLETED")) << "gone after five seconds";
}

// The obstacles in the fall line are rocks to destroy in free fall, not walls: a fall without the engine
// destroys some on its way down, each where the lander passed.
TEST_F(RunnerTest, AFreeFallThroughTheFieldDestroysTheRocksInTheFallLine)
{
    StoreUnlockedLevels(ShippedLevelNumber("Apollo 11"));

    const RunOutput run = Scripted(kStartAndFallFreely);

    const std::vector<json> destroyed = run.Named("rock_destroyed");
    ASSERT_FALSE(destroyed.empty()) << run.out;
    for (const json& rock : destroyed)
        EXPECT_LT(std::fabs(rock["position"][0].get<double>()), 3.0) << rock;
    EXPECT_GE(run.First("attempt_ended")["points"].get<int>(), 200 * static_cast<int>(destroyed.size()));
}

// Level after level, the pilot gets through each world's field, sees the approach and lands: the manual
// landing levels also report their landing phase, and the rocks on their ground are no wall either.
TEST_F(RunnerTest, TheAutopilotGetsThroughEveryLevelsFieldAndLandsEveryShippedLevel)
{
    // About a minute of simulated time a level, the slowest falls two.
    const RunOutput run = Headless({"--autopilot", "--max-seconds", "2400"});

    const std::size_t levelCount = ShippedLevels().size();
    EXPECT_TRUE(run.Named("crash").empty()) << run.out;
    std::vector<int> succeeded;
    for (const json& event : run.events)
        if (event["event"] == "landing" || event["event"] == "flyby")
            succeeded.push_back(event["level"].get<int>());
    ASSERT_GE(succeeded.size(), levelCount) << run.out;
    for (int level = 0; level < ShippedLevelCount(); ++level)
        EXPECT_EQ(succeeded[static_cast<std::size_t>(level)], level);

    std::vector<json> approaches = run.Named("approach");
    ASSERT_GE(approaches.size(), levelCount);
    for (int level = 0; level < ShippedLevelCount(); ++level)
    {
        const json& approach = approaches[static_cast<std::size_t>(level)];
        EXPECT_EQ(approach["level"], level);
        EXPECT_EQ(approach["manual_landing"], ShippedLevel(level)["ManualLandingPhase"]);
        EXPECT_LT(approach["height"].get<double>(), 16.0) << "the camera aims below 16 units";
    }
    int manualLevels = 0;
    for (const json& level : ShippedLevels())
        manualLevels += level["ManualLandingPhase"].get<bool>() ? 1 : 0;
    int landingPhases = 0;
    for (const json& phase : run.Named("landing_phase"))
    {
        EXPECT_TRUE(ShippedLevel(phase["level"].get<int>())["ManualLandingPhase"].get<bool>()) << phase;
        EXPECT_LT(phase["height"].get<double>(), 18.0) << "below the landing-phase height";
        ++landingPhases;
    }
    EXPECT_GE(landingPhases, manualLevels) << "every manual-landing level";
}

// Ten seconds of thrust in the landing phase lift the lander and let its drift carry it past the pad's
// end: it comes down on the ground beside the pad, which is a crash, and the attempt ends.
TEST_F(RunnerTest, FiringTenSecondsInTheLandingPhaseStillEndsTheAttempt)
{
    StoreUnlockedLevels(ShippedLevelNumber("Apollo 11"));
    // Started below the drifting rocks' tier, the free fall carries the lander down to the landing phase,
    // about 15 s after the start.
    const std::string tuning = Write("tuning.json", R"({"level_height_modifier": 0.4})");

    const RunOutput run = Scripted("at 0.5 command OnStartNewGame\n"
                                   "on level_started after 16 press space\n"
                                   "on level_started after 26 release space\n"
                                   "on attempt_ended quit\n",
                                   {"--tuning", tuning});

    ASSERT_EQ(run.Named("attempt_ended").size(), 1u) << run.out;
    EXPECT_EQ(run.First("attempt_ended")["success"], false);
    ASSERT_EQ(run.Named("crash").size(), 1u);
    // The pad's top is at height 0 and the ground beside it a little lower.
    const double crashHeight = run.First("crash")["height"].get<double>();
    EXPECT_LT(crashHeight, -0.1) << "beside the pad";
    EXPECT_GT(crashHeight, -0.5) << "on the ground, not through it";
}

TEST_F(RunnerTest, FailedAttemptsAreCountedAcrossRunsAndLowerTheStartAfterTheTunedNumber)
{
    const int luna9 = ShippedLevelNumber("Luna 9");
    StoreUnlockedLevels(luna9);
    const double startHeight = ShippedLevel(luna9 - 1)["LanderHeight"].get<double>();
    const std::string tuning =
        Write("tuning.json", R"({"lowering_min_retries": 2, "lowering_min_factor": 0.5})");

    std::vector<double> startHeights;
    for (int attempt = 1; attempt <= 3; ++attempt)
    {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        const RunOutput run = Scripted(kStartAndFallFreely, {"--tuning", tuning});
        ASSERT_EQ(run.Named("crash").size(), 1u) << run.out;
        EXPECT_EQ(run.First("attempt_ended")["retries"], attempt);
        EXPECT_EQ(run.Summary()["stored"]["RetriesAfterLastSuccess"], attempt);
        startHeights.push_back(run.First("level_started")["start_height"].get<double>());
    }
    EXPECT_EQ(startHeights, (std::vector<double>{startHeight, startHeight, startHeight / 2.0}));

    const RunOutput landed =
        Headless({"--tuning", tuning, "--autopilot", "--script",
                  Write("script.txt", "on attempt_ended quit\n"), "--max-seconds", kAttemptSeconds});
    EXPECT_EQ(landed.First("level_started")["start_height"], startHeight / 2.0);
    EXPECT_EQ(landed.First("attempt_ended")["success"], true) << landed.out;
    EXPECT_EQ(landed.Summary()["stored"]["RetriesAfterLastSuccess"], 0) << "a landing clears the count";
}

TEST_F(RunnerTest, AnAcceptedRetryProposalStartsLowerThroughTheDebugAdvertAndIsNotOfferedAgain)
{
    // The offer is never made on the first level, nor after a flyby.
    StoreUnlockedLevels(ShippedLevelNumber("Surveyor 1"));
    const std::string tuning = Write("tuning.json", R"({"rewardedads_min_percentage": 10})");

    const RunOutput run = Scripted("at 0.5 command OnStartNewGame\n"
                                   "on proposal_shown after 0.5 command StartShowingRewardedVideo\n",
                                   {"--tuning", tuning});

    const std::vector<json> proposals = run.Named("proposal_shown");
    ASSERT_EQ(proposals.size(), 1u) << run.out;
    const int percentage = proposals[0]["percentage"].get<int>();
    EXPECT_GT(percentage, 10);
    const std::vector<json> ended = run.Named("attempt_ended");
    ASSERT_EQ(ended.size(), 2u) << run.out;
    EXPECT_EQ(ended[0]["retry_percentage"], percentage);
    EXPECT_EQ(ended[1]["success"], false);
    EXPECT_EQ(ended[1]["retry_percentage"], 0) << "a continued attempt earns no second proposal";
    EXPECT_EQ(ended[1]["retries"], 2);

    const std::vector<json> adverts = run.Named("ad_shown");
    ASSERT_EQ(adverts.size(), 1u) << run.out;
    EXPECT_EQ(adverts[0]["kind"], "rewarded");
    EXPECT_NEAR(adverts[0]["t"].get<double>(), proposals[0]["t"].get<double>() + 0.5, 1e-6);

    const std::vector<json> starts = run.Named("level_started");
    ASSERT_EQ(starts.size(), 2u);
    const double startHeight =
        ShippedLevel(ShippedLevelNumber("Surveyor 1") - 1)["LanderHeight"].get<double>();
    EXPECT_EQ(starts[0]["start_height"], startHeight);
    EXPECT_NEAR(starts[1]["start_height"].get<double>(), startHeight * (100 - percentage) / 100.0, 1e-3);
    // The debug advert grants its reward a real second after it was shown.
    EXPECT_GE(starts[1]["t"].get<double>(), adverts[0]["t"].get<double>() + 1.0);
    EXPECT_EQ(run.Summary()["showing_menu"], true);
}

struct InputCase
{
    const char* name;
    std::string script;
};

TEST_F(RunnerTest, HeldSpaceAndTouchesFireTheEngineAndEscapeOrQuitEndTheRunEarly)
{
    const std::vector<InputCase> thrusts{
        {"space", "at 0.5 command OnStartNewGame\nat 2 press space\nat 3 release space\nat 4 quit\n"},
        {"touch", "at 0.5 command OnStartNewGame\nat 2 touch 0.5 0.5\nat 3 untouch\nat 4 key escape\n"},
    };
    for (const InputCase& c : thrusts)
    {
        SCOPED_TRACE(c.name);
        const RunOutput run = Scripted(c.script);
        const std::vector<json> sounds = run.Named("sound");
        const auto thrust = std::find_if(sounds.begin(), sounds.end(),
                                         [](const json& sound) { return sound["clip"] == "Thrust"; });
        ASSERT_NE(thrust, sounds.end()) << run.out;
        EXPECT_NEAR((*thrust)["t"].get<double>(), 2.0, 0.1);
        EXPECT_NEAR(run.Summary()["t"].get<double>(), 4.0, 0.05) << "the run ends at 4 s, not at the limit";
    }
}

// A scripted finger presses a button as a real one does: it comes down on it and is lifted there, in
// later frames or in the same instant.
TEST_F(RunnerTest, ATouchLiftedOnAButtonPressesIt)
{
    const json snapshot = Scripted("at 0.5 snapshot ui\nat 1 quit\n").First("ui");
    const auto start = std::find_if(snapshot["buttons"].begin(), snapshot["buttons"].end(),
                                    [](const json& button) { return button["name"] == "START"; });
    ASSERT_NE(start, snapshot["buttons"].end()) << snapshot.dump();
    const std::string at =
        std::to_string((*start)["x"].get<double>()) + " " + std::to_string((*start)["y"].get<double>());
    for (const std::string lift : {"at 1.5 untouch\n", "at 1 untouch\n"})
    {
        SCOPED_TRACE(lift);
        const RunOutput run = Scripted("at 1 touch " + at + "\n" + lift + "at 3 quit\n");
        bool played = false;
        for (const json& load : run.Named("scene_loaded"))
            played = played || load["mode"] == "play";
        EXPECT_TRUE(played) << "the start button took the tap";
    }
}

TEST_F(RunnerTest, AScriptOnStdinRunsLikeAFile)
{
    const RunOutput run = Headless({"--script", "-"}, Write("stdin.txt", "on scene_loaded after 1.5 quit\n"));
    EXPECT_NEAR(run.Summary()["t"].get<double>(), run.First("scene_loaded")["t"].get<double>() + 1.5, 0.02);
}

TEST_F(RunnerTest, TheSameFlagsPrintTheSameBytes)
{
    const std::vector<std::string> flags{"--autopilot", "--seed", "7", "--max-seconds", "60"};
    const RunOutput first = Headless(flags);
    std::filesystem::remove_all(DataFolder());
    std::filesystem::create_directories(DataFolder());
    const RunOutput second = Headless(flags);

    EXPECT_FALSE(first.Named("landing").empty()) << "the run did something worth repeating";
    EXPECT_TRUE(first.out == second.out) << "the outputs differ";
}

TEST_F(RunnerTest, TheServiceFlagsPointARunAtAServerAndItsReportsShowAsEvents)
{
    support::LoopbackServer server;
    std::mutex mutex;
    std::vector<std::string> hits;
    server.Http().Get("/tuning.json", [](const httplib::Request&, httplib::Response& response)
                      { response.set_content(R"({"gameplay_speed": 1.5})", "application/json"); });
    server.Http().Post("/matomo.php",
                       [&](const httplib::Request& request, httplib::Response& response)
                       {
                           std::lock_guard lock(mutex);
                           hits.push_back(request.body);
                           response.status = 204;
                       });
    server.Start();

    const RunOutput run = Headless({"--max-seconds", "15", "--autopilot", "--remote-config",
                                    server.Url("/tuning.json"), "--analytics", server.Url("/matomo.php")});

    const json report = run.First("analytics");
    EXPECT_EQ(report["provider"], "FirebaseAnalyticsMicrosystem");
    EXPECT_EQ(report["report"], "LevelStarted");
    EXPECT_EQ(report["parameters"], (json{{"levelNum", 0}}));
}

// The loader waits for the first fetch on the wall clock: a server a second slow still gets its tuning
// in before the main scene, as on a device.
TEST_F(RunnerTest, ASlowServersTuningArrivesBeforeTheMainScene)
{
    support::LoopbackServer server;
    server.Http().Get("/tuning.json",
                      [](const httplib::Request&, httplib::Response& response)
                      {
                          std::this_thread::sleep_for(std::chrono::seconds(1));
                          response.set_content(R"({"gameplay_speed": 1.5})", "application/json");
                      });
    server.Start();

    const RunOutput run = Headless({"--max-seconds", "10", "--remote-config", server.Url("/tuning.json"),
                                    "--script", Write("script.txt", "on scene_loaded quit\n")});
    ASSERT_FALSE(run.Named("config_activated").empty()) << run.out;
    ASSERT_FALSE(run.Named("scene_loaded").empty()) << run.out;
    EXPECT_EQ(run.First("config_activated")["values"]["gameplay_speed"], "1.5");
    EXPECT_LT(run.out.find(R"("event":"config_activated")"), run.out.find(R"("event":"scene_loaded")"));
}

// A data folder that cannot be created saves nothing: the menu says so from the first frame on, in the
// player's language, besides the one line in the log.
TEST_F(RunnerTest, AnUnusableDataFolderIsToldOnTheMenu)
{
    const auto shownOnMenu = [this](const std::string& dataFolder, const std::string& words)
    {
        const RunOutput run = Softland({"--headless", "--data-dir", dataFolder, "--language", "de",
                                        "--script", Write("script.txt", "at 0.5 snapshot ui\nat 1 quit\n")});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.out.find(words) != std::string::npos;
    };
    EXPECT_TRUE(shownOnMenu("/proc/softland-cannot-be-made", "FORTSCHRITT WIRD NICHT GESPEICHERT"));
    EXPECT_FALSE(shownOnMenu(DataFolder().string(), "FORTSCHRITT WIRD NICHT GESPEICHERT"));
}

TEST_F(RunnerTest, AServiceUrlThatIsNotHttpIsRefusedBeforeTheRun)
{
    const RunOutput run =
        Softland({"--headless", "--data-dir", DataFolder().string(), "--analytics", "file:///etc/passwd"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("--analytics needs an http:// or https:// URL"), std::string::npos) << run.err;
}

TEST_F(RunnerTest, AWarningWhileTheGameStartsIsPrintedAsALogEvent)
{
    std::ofstream(DataFolder() / "prefs.json") << "{ not json";

    const RunOutput run = Headless({"--max-seconds", "1"});

    const json log = run.First("log");
    EXPECT_EQ(log["severity"], "warning");
    EXPECT_NE(log["text"].get<std::string>().find("unusable"), std::string::npos) << log;
    EXPECT_EQ(run.err, "") << "nothing of a started run goes to stderr";
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / "prefs.json.corrupt"));
}

struct BadInputCase
{
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
    std::string stdinFile = "";
};

TEST_F(RunnerTest, BadInputStopsTheRunBeforeItStartsWithExitCodeTwo)
{
    const std::string badScript =
        Write("bad-script.txt", "# start\nat 0.5 command OnStartNewGame\nat 2 jump\n");
    const std::string notJson = Write("not-json.json", "{\"gameplay_speed\": ");
    const std::string notObject = Write("array.json", "[1, 2]");
    const std::string nested = Write("nested.json", R"({"gameplay_speed": {"value": 2}})");
    const std::string controlBytes = Write("control.txt", "at 1 ju\x1b[2Jmp\n");
    const auto assets =
        [this](const std::string& name, const std::function<void(const std::filesystem::path&)>& make)
    {
        const std::filesystem::path root = m_Folder.Path() / name;
        std::filesystem::create_directories(root / "levels");
        make(root / "levels" / "levels.json");
        return root.string();
    };
    const auto levelText = [](const std::string& text)
    { return [text](const std::filesystem::path& file) { std::ofstream(file) << text; }; };
    const std::string broken = assets("assets", levelText("{\"levels\": ["));
    const std::string hugeNumber = assets("assets-huge", levelText("{\"levels\": [1e400]}"));
    const std::string repeatedKey = assets("assets-repeat", levelText("{\"levels\": [], \"levels\": []}"));
    const std::string noLevelFile = assets("assets-missing", [](const std::filesystem::path&) {});
    const std::string levelFolder = assets("assets-folder", [](const std::filesystem::path& file)
                                           { std::filesystem::create_directory(file); });
    const std::string levelFifo = assets("assets-fifo", [](const std::filesystem::path& file)
                                         { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); });
    const std::string missing = (m_Folder.Path() / "missing.json").string();
    const std::string folder = m_Folder.Path().string();

    const std::vector<BadInputCase> cases{
        {"malformed script line", {"--script", badScript}, "script line 3: unknown action 'jump'"},
        {"missing script", {"--script", missing}, "cannot read the script " + missing + " (it is missing)"},
        {"script is a folder", {"--script", folder}, "cannot read the script " + folder + " (it is a folder"},
        {"endless script", {"--script", "/dev/zero"}, "cannot read the script /dev/zero (it is larger than"},
        {"endless script on stdin",
         {"--script", "-"},
         "cannot read the script from standard input (it is larger than",
         "/dev/zero"},
        {"control bytes in a script", {"--script", controlBytes}, "unknown action 'ju\\x1b[2Jmp'"},
        {"missing tuning",
         {"--tuning", missing},
         "cannot read the tuning file " + missing + " (it is missing)"},
        {"tuning is a folder", {"--tuning", folder}, "cannot read the tuning file"},
        {"endless tuning",
         {"--tuning", "/dev/zero"},
         "cannot read the tuning file /dev/zero (it is larger than"},
        {"tuning not JSON",
         {"--tuning", notJson},
         "must hold one JSON object of keys and values: parse error at line 1, column 20: syntax error"},
        {"tuning not an object",
         {"--tuning", notObject},
         "must hold one JSON object of keys and values; this one is a JSON array"},
        {"tuning value not a number", {"--tuning", nested}, "\"gameplay_speed\" must be a number"},
        {"broken level file", {"--assets", broken}, "levels.json"},
        {"level number too large",
         {"--assets", hugeNumber},
         "levels.json: invalid JSON: number overflow parsing '1e400'"},
        {"level key repeated", {"--assets", repeatedKey}, "key \"levels\" is given more than once"},
        {"level file missing",
         {"--assets", noLevelFile},
         "cannot read the level file: Asset \"levels/levels.json\" is missing"},
        {"level file is a folder", {"--assets", levelFolder}, "levels.json is a folder, not a file"},
        {"level file is a FIFO",
         {"--assets", levelFifo},
         "levels.json is a FIFO (named pipe), not a regular file"},
        {"unknown flag", {"--fast"}, "unknown argument '--fast'"},
        {"bad number", {"--max-seconds", "soon"}, "--max-seconds"},
        {"unknown language", {"--language", "jp"}, "one of en, pl, es, it, de, fr, ru, pt, tr, zh, zhtc"},
        {"frame time that stops the clock",
         {"--frame-time", "1e-17"},
         "--frame-time needs seconds from 0.0001"},
    };
    for (const BadInputCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments{"--headless", "--data-dir", DataFolder().string()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const RunOutput run = Softland(arguments, c.stdinFile);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "one line says it all:\n"
                                                                       << run.err;
        EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << "no raw control bytes";
    }
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "prefs.json")) << "nothing ran, nothing was stored";
}

TEST_F(RunnerTest, ASecondGameOnTheSameDataFolderRefusesToStartAndTouchesNothing)
{
    StoreUnlockedLevels(3);
    // What the running game's save in progress looks like to the second one.
    std::ofstream(DataFolder() / "prefs.json.tmp") << "{\"MaxUnlockedLevel\": 4";
    {
        const engine::DataDirectoryLock runningGame(DataFolder());
        ASSERT_TRUE(runningGame.IsHeld());

        const RunOutput second = Softland({"--headless", "--data-dir", DataFolder().string(), "--autopilot"});

        EXPECT_EQ(second.exitCode, 2);
        EXPECT_EQ(second.out, "");
        EXPECT_NE(second.err.find(DataFolder().string() + " is in use by another running game"),
                  std::string::npos)
            << second.err;
        EXPECT_TRUE(std::filesystem::exists(DataFolder() / "prefs.json.tmp"))
            << "the save in progress is left alone";
        EXPECT_EQ(ReadAll(DataFolder() / "prefs.json"), (json{{"MaxUnlockedLevel", 3}}.dump()));
    }
    const RunOutput later = Headless({"--max-seconds", "1"});
    EXPECT_EQ(later.Summary()["max_unlocked_level"], 3) << "once the first game is gone the folder is free";
}

TEST_F(RunnerTest, ARepeatedTuningKeyKeepsItsLastValueWithAWarning)
{
    const std::string tuning =
        Write("repeated.json", R"({"rewardedads_min_percentage": 5, "rewardedads_min_percentage": 10})");

    const RunOutput run = Headless({"--tuning", tuning, "--max-seconds", "1"});

    const json log = run.First("log");
    EXPECT_EQ(log["severity"], "warning");
    EXPECT_NE(log["text"].get<std::string>().find("\"rewardedads_min_percentage\" is given more than once"),
              std::string::npos)
        << log;
}

TEST_F(RunnerTest, HelpPrintsTheFlagsAndExitsCleanly)
{
    const RunOutput run = Softland({"--headless", "--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* flag : {"--data-dir", "--seed", "--frame-time", "--max-seconds", "--script",
                             "--autopilot", "--tuning", "--help"})
        EXPECT_NE(run.out.find(flag), std::string::npos) << flag;
}

} // namespace
