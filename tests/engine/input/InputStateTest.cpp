#include "engine/input/InputState.h"

#include <gtest/gtest.h>

using engine::InputState;
using engine::Key;
using engine::Touch;

namespace
{

TEST(InputStateTest, KeyPressLastsOneFrameWhileHoldLasts)
{
    InputState input;
    input.BeginFrame();
    input.SetKeyHeld(Key::Space, true);
    EXPECT_TRUE(input.IsKeyHeld(Key::Space));
    EXPECT_TRUE(input.WasKeyPressed(Key::Space));
    EXPECT_FALSE(input.WasKeyPressed(Key::Escape));

    input.BeginFrame();
    input.SetKeyHeld(Key::Space, true);
    EXPECT_TRUE(input.IsKeyHeld(Key::Space));
    EXPECT_FALSE(input.WasKeyPressed(Key::Space));

    input.BeginFrame();
    input.SetKeyHeld(Key::Space, false);
    EXPECT_FALSE(input.IsKeyHeld(Key::Space));
    EXPECT_FALSE(input.WasKeyPressed(Key::Space));
}

TEST(InputStateTest, TapShorterThanAFrameStillCountsAsPressed)
{
    InputState input;
    input.BeginFrame();
    input.SetKeyHeld(Key::Escape, true);
    input.SetKeyHeld(Key::Escape, false);
    input.SetMouseButton(true);
    input.SetMouseButton(false);

    EXPECT_TRUE(input.WasKeyPressed(Key::Escape));
    EXPECT_FALSE(input.IsKeyHeld(Key::Escape));
    EXPECT_TRUE(input.WasMouseButtonPressed());
    EXPECT_TRUE(input.WasMouseButtonReleased());
    EXPECT_FALSE(input.IsMouseButtonHeld());
}

TEST(InputStateTest, MouseButtonReportsPressAndReleaseOnTheirFrames)
{
    InputState input;
    input.BeginFrame();
    input.SetMouseButton(true);
    input.SetMousePosition({100.0f, 200.0f});
    EXPECT_TRUE(input.WasMouseButtonPressed());
    EXPECT_FALSE(input.WasMouseButtonReleased());

    input.BeginFrame();
    input.SetMouseButton(true);
    EXPECT_TRUE(input.IsMouseButtonHeld());
    EXPECT_FALSE(input.WasMouseButtonPressed());
    EXPECT_EQ(input.MousePosition(), (engine::Vec2{100.0f, 200.0f}));

    input.BeginFrame();
    input.SetMouseButton(false);
    EXPECT_TRUE(input.WasMouseButtonReleased());
    EXPECT_FALSE(input.IsMouseButtonHeld());
}

TEST(InputStateTest, TouchesAreReplacedEachTimeAndKeptAcrossBeginFrame)
{
    InputState input;
    EXPECT_EQ(input.TouchCount(), 0);
    input.SetTouches({{1, {10.0f, 20.0f}, Touch::Phase::Began}, {2, {30.0f, 40.0f}, Touch::Phase::Moved}});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.Touches()[1], (Touch{2, {30.0f, 40.0f}, Touch::Phase::Moved}));

    input.SetTouches({{1, {10.0f, 20.0f}, Touch::Phase::Ended}});
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, Touch::Phase::Ended);
}

TEST(InputStateTest, ScreenSizeDefaultsToPortraitPhoneAndStaysPositive)
{
    InputState input;
    EXPECT_EQ(input.ScreenWidth(), 1080);
    EXPECT_EQ(input.ScreenHeight(), 1920);

    input.SetScreenSize(2048, 1536);
    EXPECT_EQ(input.ScreenWidth(), 2048);
    EXPECT_EQ(input.ScreenHeight(), 1536);

    input.SetScreenSize(0, -5);
    EXPECT_EQ(input.ScreenWidth(), 1);
    EXPECT_EQ(input.ScreenHeight(), 1);
}

} // namespace
