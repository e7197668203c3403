/*
 * Checks the search for repeated keys in JSON text and the trimming of parser error messages. Each
 * case lists its repeats as one string of path and key, so a plain vector comparison covers their
 * number, order and place.
 */
#include "engine/platform/JsonText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using engine::DescribeJsonPath;
using engine::FindDuplicateJsonKeys;

struct RepeatCase
{
    const char* name;
    std::string text;
    std::vector<std::string> where; // one described path and key per repeat: "/path key"
};

class JsonTextRepeatTest : public testing::TestWithParam<RepeatCase>
{
};

TEST_P(JsonTextRepeatTest, FindsEveryRepeatedKeyWithTheWayToItsObject)
{
    std::vector<std::string> found;
    for (const engine::JsonDuplicateKey& repeat : FindDuplicateJsonKeys(GetParam().text))
        found.push_back(DescribeJsonPath(repeat.path) + " " + repeat.key);
    EXPECT_EQ(found, GetParam().where);
}

// A key given three times is reported twice, once per extra use. The same key in different objects
// is no repeat. Array positions count from 0, hence /levels/3 for the fourth element. In a path
// "/" is written as ~1, but the key itself is shown unescaped. Repeats met before a syntax error
// still count.
INSTANTIATE_TEST_SUITE_P(
    JsonText, JsonTextRepeatTest,
    testing::Values(
        RepeatCase{"None", R"({"a": 1, "b": {"a": 2}, "c": [{"a": 3}, {"a": 4}]})", {}},
        RepeatCase{"TopLevel", R"({"a": 1, "b": 2, "a": 3, "a": 4})", {"the top level a", "the top level a"}},
        RepeatCase{
            "InsideAnArrayElement", R"({"levels": [{"x": 1}, 5, [], {"y": 1, "y": 2}]})", {"/levels/3 y"}},
        RepeatCase{"DeeplyNested", R"([[{"k": {"j": 0, "j": 1}}]])", {"/0/0/k j"}},
        RepeatCase{"KeysThatNeedEscaping", R"({"a/b": {"~": 1, "~": 2}})", {"/a~1b ~"}},
        RepeatCase{"BeforeASyntaxError", R"({"a": 1, "a": 2, )", {"the top level a"}},
        RepeatCase{"NotJson", "not json", {}}),
    [](const testing::TestParamInfo<RepeatCase>& testInfo) { return testInfo.param.name; });

TEST(JsonTextTest, ErrorDetailDropsTheLibraryTagAndKeepsWhereAndWhy)
{
    EXPECT_EQ(
        engine::JsonErrorDetail("[json.exception.parse_error.101] parse error at line 2, column 3: oops"),
        "parse error at line 2, column 3: oops");
    // Text without a tag passes through unchanged.
    EXPECT_EQ(engine::JsonErrorDetail("no tag here"), "no tag here");
}

} // namespace
