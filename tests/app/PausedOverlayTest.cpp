// The paused overlay covers the whole last frame, dimmed, with its two lines on top of everything.
#include "game/app/PausedOverlay.h"

#include "engine/ui/UiDrawList.h"

#include <gtest/gtest.h>

namespace
{

TEST(PausedOverlay, DimsTheWholeScreenAndWritesOnTopOfTheFrame)
{
    engine::UiDrawList list;
    list.Add({10.0f, 10.0f, 100.0f, 50.0f, nullptr, {1.0f, 1.0f, 1.0f, 1.0f}, 7, 0.0f, {}});
    game::PausedOverlay overlay;
    overlay.AddTo(list, 1280, 720);

    ASSERT_EQ(list.Items().size(), 4u);
    const engine::UiDrawItem& dim = list.Items()[1];
    EXPECT_EQ(dim.x, 0.0f);
    EXPECT_EQ(dim.y, 0.0f);
    EXPECT_EQ(dim.width, 1280.0f);
    EXPECT_EQ(dim.height, 720.0f);
    EXPECT_GT(dim.color.a, 0.0f);
    EXPECT_LT(dim.color.a, 1.0f) << "the frame stays visible beneath";
    for (std::size_t i = 1; i < list.Items().size(); ++i)
    {
        EXPECT_GT(list.Items()[i].order, list.Items()[i - 1].order);
        EXPECT_GT(list.Items()[i].width, 0.0f);
    }
}

} // namespace
