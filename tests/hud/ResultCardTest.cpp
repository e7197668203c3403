// The line that says how an attempt ended, and the count of a landing's award into the points.
#include "game/hud/ResultCard.h"

#include "game/hud/PlainTextReadouts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace
{
using game::AttemptEnd;
using game::AttemptEndCause;

struct LineCase
{
    AttemptEnd end;
    const char* expected;
};

class ResultCardLineTest : public testing::TestWithParam<LineCase>
{
};

INSTANTIATE_TEST_SUITE_P(
    EveryEnd, ResultCardLineTest,
    testing::Values(LineCase{{AttemptEndCause::Touchdown, 1.84f}, "Touchdown 1.8 m/s, limit 4.8"},
                    LineCase{{AttemptEndCause::PadTooFast, 18.04f}, "Hit the pad at 18.0 m/s, limit 4.8"},
                    LineCase{{AttemptEndCause::Obstacle, 0.0f}, "Hit a rock"},
                    LineCase{{AttemptEndCause::Ground, 0.0f}, "Missed the pad"},
                    LineCase{{AttemptEndCause::LeftLevel, 0.0f}, "Left the mission area"},
                    LineCase{{AttemptEndCause::Flyby, 0.0f}, "Flyby complete"},
                    LineCase{{AttemptEndCause::None, 0.0f}, ""}));

TEST_P(ResultCardLineTest, SaysWhatHappenedInNumbers)
{
    const auto untranslated = [](std::string_view words) { return words; };
    EXPECT_EQ(game::ResultCard::Line(GetParam().end, 4.8f, untranslated), GetParam().expected);
}

// Every template the card uses is a key of the shipped translations, its slots kept in every language.
TEST(ResultCardTest, TheCardsWordsAreTranslatedWithTheirNumbers)
{
    std::set<std::string> seen;
    const auto remember = [&seen](std::string_view words)
    {
        seen.insert(std::string(words));
        return words;
    };
    for (AttemptEndCause cause :
         {AttemptEndCause::Touchdown, AttemptEndCause::PadTooFast, AttemptEndCause::Obstacle,
          AttemptEndCause::Ground, AttemptEndCause::LeftLevel, AttemptEndCause::Flyby})
        game::ResultCard::Line({cause, 1.0f}, 4.0f, remember);
    std::ifstream file(std::string(SOFTLAND_SOURCE_ASSETS) + "/text/Translations.txt");
    std::set<std::string> found;
    for (std::string line; std::getline(file, line);)
    {
        const std::string key = line.substr(0, line.find(';'));
        if (!seen.contains(key))
            continue;
        found.insert(key);
        for (const char* slot : {"{0}", "{1}"})
        {
            if (key.find(slot) == std::string::npos)
                continue;
            std::size_t count = 0;
            for (std::size_t at = line.find(slot); at != std::string::npos; at = line.find(slot, at + 1))
                ++count;
            EXPECT_EQ(count, 11u) << key << ": " << slot << " in every language";
        }
    }
    EXPECT_EQ(found, seen);
}

TEST(PointsCountUpTest, ALandingsAwardCountsInAndSmallChangesShowAtOnce)
{
    using game::TotalPointsTextController;
    EXPECT_EQ(TotalPointsTextController::CountToward(450, 500, 0.016f), 500) << "a near miss shows at once";
    EXPECT_EQ(TotalPointsTextController::CountToward(5000, 0, 0.016f), 0) << "a new attempt starts at 0";
    int shown = 454;
    int frames = 0;
    while (shown != 5454 && frames < 1000)
    {
        const int next = TotalPointsTextController::CountToward(shown, 5454, 1.0f / 60.0f);
        EXPECT_GT(next, shown);
        shown = next;
        ++frames;
    }
    EXPECT_EQ(shown, 5454);
    EXPECT_GT(frames, 15) << "seen counting, not a jump";
    EXPECT_LT(frames, 60) << "done within a second";
}

} // namespace
