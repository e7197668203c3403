#include "engine/runtime/NullRenderer.h"

#include "engine/runtime/Engine.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using engine::NullRenderer;
using engine::PixelSize;

namespace
{

TEST(NullRendererTest, ReportsItsPretendScreenLikeAWindowWould)
{
    support::TestEngine test;
    NullRenderer renderer({600, 800});
    renderer.Render(test.Engine());
    EXPECT_EQ(test.Engine().Input().ScreenWidth(), 600);
    EXPECT_EQ(test.Engine().Input().ScreenHeight(), 800);

    renderer.SetWindowSize({621, 1344});
    EXPECT_EQ(test.Engine().Input().ScreenHeight(), 800) << "the new size arrives with the next picture";
    renderer.Render(test.Engine());
    EXPECT_EQ(test.Engine().Input().ScreenHeight(), 1344);
    EXPECT_EQ(renderer.DisplayResolution(), (PixelSize{600, 800}));
}

TEST(NullRendererTest, FullscreenTakesTheDisplayAndGivesTheWindowBack)
{
    NullRenderer renderer({1080, 1920});
    renderer.SetWindowSize({540, 960});
    renderer.SetFullscreen(true);
    EXPECT_TRUE(renderer.IsFullscreen());
    EXPECT_EQ(renderer.ScreenSize(), (PixelSize{1080, 1920}));
    renderer.SetFullscreen(false);
    EXPECT_EQ(renderer.ScreenSize(), (PixelSize{540, 960}));
    renderer.SetFullscreen(true);
    renderer.SetWindowSize({0, -5});
    EXPECT_FALSE(renderer.IsFullscreen()) << "asking for a window size leaves full screen";
    EXPECT_EQ(renderer.ScreenSize(), (PixelSize{1, 1}));
}

TEST(NullRendererTest, CapturesAnOpaquePictureAtTheMultiple)
{
    support::TestEngine test;
    NullRenderer renderer({3, 2});
    const engine::Image picture = renderer.Capture(test.Engine(), 2);
    EXPECT_EQ(picture.width, 6);
    EXPECT_EQ(picture.height, 4);
    ASSERT_TRUE(picture.IsValid());
    EXPECT_EQ(picture.Alpha(5, 3), 255);
    EXPECT_FALSE(renderer.Capture(test.Engine(), 0).IsValid());
}

} // namespace
