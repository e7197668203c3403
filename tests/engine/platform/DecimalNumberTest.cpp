#include "engine/platform/DecimalNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

// The browser build reads numbers through strtod; it must accept and refuse exactly what from_chars does.
TEST(DecimalNumber, TheStrtodReadingMatchesFromChars)
{
    const char* const texts[] = {"1",    "-2.5", "1e3", "1E-3", ".5",  "5.",    "007",  "-0",  "inf",
                                 "-inf", "nan",  "+1",  " 1",   "1 ",  "0x10",  "-0x1", "",    "-",
                                 ".",    "e5",   "1e",  "1,5",  "abc", "1e400", "--1",  "- 1", "infinity"};
    for (const char* text : texts)
    {
        const std::optional<double> expected = engine::ParseDecimalNumber(text);
        const std::optional<double> actual = engine::detail::ParseDecimalNumberByStrtod(text);
        ASSERT_EQ(expected.has_value(), actual.has_value()) << "'" << text << "'";
        if (!expected)
            continue;
        if (std::isnan(*expected))
        {
            EXPECT_TRUE(std::isnan(*actual)) << "'" << text << "'";
        }
        else
        {
            EXPECT_EQ(*expected, *actual) << "'" << text << "'";
        }
    }
}

TEST(DecimalNumber, EmbeddedNulEndsNothingEarly)
{
    EXPECT_FALSE(engine::detail::ParseDecimalNumberByStrtod(std::string("1\0"
                                                                        "2",
                                                                        3))
                     .has_value());
    EXPECT_FALSE(engine::ParseDecimalNumber(std::string("1\0"
                                                        "2",
                                                        3))
                     .has_value());
}

} // namespace
