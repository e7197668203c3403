// Rectangles placed in one picture never overlap and stay inside it.
#include "engine/render/AtlasLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

struct Placed
{
    engine::AtlasLayout::Spot spot;
    int width;
    int height;
};

bool Overlap(const Placed& a, const Placed& b)
{
    return a.spot.x < b.spot.x + b.width && b.spot.x < a.spot.x + a.width && a.spot.y < b.spot.y + b.height &&
           b.spot.y < a.spot.y + a.height;
}

TEST(AtlasLayoutTest, FillsShelvesWithoutOverlapUntilFullThenStartsOverWhenCleared)
{
    engine::AtlasLayout layout(64, 64);
    std::vector<Placed> placed;
    // Glyph-like sizes, some of a shorter kind that fits on the taller shelves' ends.
    const int sizes[][2] = {{10, 20}, {12, 20}, {30, 16}, {9, 20}, {20, 8}, {25, 20}, {40, 30}, {64, 1}};
    for (int round = 0; round < 8; ++round)
        for (const auto& size : sizes)
            if (const auto spot = layout.Place(size[0], size[1]))
                placed.push_back({*spot, size[0], size[1]});
    ASSERT_GT(placed.size(), 8u);
    for (std::size_t i = 0; i < placed.size(); ++i)
    {
        const Placed& a = placed[i];
        EXPECT_GE(a.spot.x, 0);
        EXPECT_GE(a.spot.y, 0);
        EXPECT_LE(a.spot.x + a.width, 64);
        EXPECT_LE(a.spot.y + a.height, 64);
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(Overlap(a, placed[j])) << i << " and " << j;
    }
    EXPECT_FALSE(layout.Place(40, 40)) << "the picture is full";

    layout.Clear();
    const auto first = layout.Place(40, 40);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->x, 0);
    EXPECT_EQ(first->y, 0);
}

TEST(AtlasLayoutTest, AWidePictureRefusesWhatExceedsEitherSideAndFillsItsWholeWidth)
{
    engine::AtlasLayout layout(64, 32);
    EXPECT_FALSE(layout.Place(65, 1));
    EXPECT_FALSE(layout.Place(1, 33));
    EXPECT_FALSE(layout.Place(0, 5));
    const auto left = layout.Place(32, 32);
    const auto right = layout.Place(32, 32);
    ASSERT_TRUE(left && right);
    EXPECT_EQ(right->x, 32);
    EXPECT_EQ(right->y, 0);
    EXPECT_FALSE(layout.Place(1, 1));
}

} // namespace
