#include "game/services/ads/VastMacros.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using game::ExpandVastMacros;
using game::VastMacroValues;

TEST(VastMacros, KnownOnesAreFilledInEncodedAndUnknownOnesStay)
{
    VastMacroValues values;
    values.cacheBuster = 4321;
    values.timestampMilliseconds = 1798000000123; // 2026-12-23T04:26:40.123 UTC
    values.errorCode = 403;
    values.playheadSeconds = 3725.25;
    values.assetUri = "https://cdn.example/a b.png";
    EXPECT_EQ(
        ExpandVastMacros("https://t.example/e?cb=[CACHEBUSTING]&ts=[TIMESTAMP]&e=[ERRORCODE]&h=[ADPLAYHEAD]"
                         "&c=[CONTENTPLAYHEAD]&a=[ASSETURI]&d=[DEVICEUA]&[",
                         values),
        "https://t.example/e?cb=00004321&ts=2026-12-23T04%3A26%3A40.123%2B00%3A00&e=403&h=01%3A02%3A05.250"
        "&c=01%3A02%3A05.250&a=https%3A%2F%2Fcdn.example%2Fa%20b.png&d=[DEVICEUA]&[");

    EXPECT_EQ(
        ExpandVastMacros("https://t.example/p?e=[ERRORCODE]&h=[ADPLAYHEAD]&a=[ASSETURI]", VastMacroValues{}),
        "https://t.example/p?e=-2&h=-2&a=-1")
        << "no error and no playback: not applicable; no media file yet: unknown";
}

} // namespace
