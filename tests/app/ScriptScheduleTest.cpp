/*
 * Checks the order in which a schedule hands back its actions. Every action is added with a time
 * and carries a number as its command; repeated TakeDue calls then drain the schedule, so the
 * strings taken show both time order and, for equal times, the order added. One test adds more
 * actions between drains of a short fixed list, the other drains a large random list in one go.
 */
#include "game/app/ScriptSchedule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace
{
using game::ScriptAction;
using game::ScriptSchedule;

// The command name carries the action's place in the script, so the order taken can be checked.
ScriptAction Numbered(std::size_t number)
{
    ScriptAction action;
    action.kind = ScriptAction::Kind::Command;
    action.command = std::to_string(number);
    return action;
}

std::vector<std::string> TakeAllDue(ScriptSchedule& schedule, double now)
{
    // The loop ends at the first empty result, so later actions stay queued for the next call.
    std::vector<std::string> taken;
    while (std::optional<ScriptAction> action = schedule.TakeDue(now))
        taken.push_back(action->command);
    return taken;
}

TEST(ScriptScheduleTest, TakesOnlyWhatIsDueInTimeOrderAndEqualTimesInTheOrderAdded)
{
    ScriptSchedule schedule;
    const double times[] = {2.0, 1.0, 2.0, 0.5, 1.0, 3.0};
    for (std::size_t i = 0; i < std::size(times); ++i)
        schedule.Add(times[i], Numbered(i));

    EXPECT_EQ(TakeAllDue(schedule, 0.25), std::vector<std::string>{});
    // An action due exactly at now is taken: 0.5 gives "3", then the two at 1.0 give "1" and "4".
    EXPECT_EQ(TakeAllDue(schedule, 1.0), (std::vector<std::string>{"3", "1", "4"}));
    schedule.Add(1.5, Numbered(6));
    // Shares 2.0 with numbers 0 and 2, which survived the first drains, so it must come out after
    // both.
    schedule.Add(2.0, Numbered(7));
    EXPECT_EQ(TakeAllDue(schedule, 2.0), (std::vector<std::string>{"6", "0", "2", "7"}));
    EXPECT_EQ(schedule.Size(), 1u);
    EXPECT_EQ(TakeAllDue(schedule, 10.0), std::vector<std::string>{"5"});
    EXPECT_EQ(schedule.Size(), 0u);
}

TEST(ScriptScheduleTest, AScriptOfManyLinesComesOutSortedAndStable)
{
    // Few distinct times, so that most lines share a time with many others.
    constexpr std::size_t Lines = 200000;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> tenths(0, 99);
    ScriptSchedule schedule;
    std::vector<double> timeOf(Lines);
    for (std::size_t i = 0; i < Lines; ++i)
    {
        timeOf[i] = tenths(random) / 10.0;
        schedule.Add(timeOf[i], Numbered(i));
    }

    // The largest time is 99 / 10.0 = 9.9, so this drains everything.
    const std::vector<std::string> taken = TakeAllDue(schedule, 10.0);

    // Has to stop the test on a short result, because the loop below indexes taken up to Lines -
    // 1.
    ASSERT_EQ(taken.size(), Lines);
    for (std::size_t i = 1; i < Lines; ++i)
    {
        const std::size_t before = std::stoul(taken[i - 1]);
        const std::size_t after = std::stoul(taken[i]);
        const bool inOrder =
            timeOf[before] < timeOf[after] || (timeOf[before] == timeOf[after] && before < after);
        ASSERT_TRUE(inOrder) << "line " << before << " came before line " << after;
    }
}

} // namespace
