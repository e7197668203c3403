/*
 * Feeds made-up mouse, touch and key states to the input handler and checks the events it raises.
 * The fixture loads a scene that holds only the handler and subscribes recorders to four of its
 * events, which append to a shared RaisedEvents. A test sets the input state first and then steps
 * a frame, since the events come from the frame that follows. Letting go of an input likewise
 * needs its own frame before the next press counts as new.
 */
#include "game/lander/InputHandler.h"

#include "support/HeadlessRunner.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using game::InputHandler;

/// Everything the input handler raised, in order.
struct RaisedEvents
{
    std::vector<bool> isPressedLeft;
    std::vector<bool> justPressedLeft;
    std::vector<float> angles;
    std::vector<engine::Vec2> swipes;
    /// The names of the events, in the order they were raised.
    std::vector<std::string> order;
};

/// The input handler alone in a scene, with everything it raises recorded.
class InputHandlerTest : public testing::Test
{
protected:
    InputHandlerTest()
    {
        Engine().RegisterScene(0, "Input",
                               [](engine::Engine& engine)
                               { engine.CreateObject("Input").AddComponent<InputHandler>(); });
        // The load is asynchronous, so one frame has to pass before Handler() can find the
        // component; it dereferences the result without a check.
        Engine().LoadSceneAsync(0);
        Step();
        InputHandler& handler = Handler();
        handler.OnInputIsPressed.Subscribe(
            [this](float, bool left)
            {
                m_Raised.isPressedLeft.push_back(left);
                m_Raised.order.push_back("IsPressed");
            });
        handler.OnInputJustPressed.Subscribe(
            [this](float, bool left)
            {
                m_Raised.justPressedLeft.push_back(left);
                m_Raised.order.push_back("JustPressed");
            });
        handler.OnInputAngleSelected.Subscribe(
            [this](float angle)
            {
                m_Raised.angles.push_back(angle);
                m_Raised.order.push_back("Angle");
            });
        handler.OnInputSwipe.Subscribe(
            [this](engine::Vec2 swipe)
            {
                m_Raised.swipes.push_back(swipe);
                m_Raised.order.push_back("Swipe");
            });
    }

    engine::Engine& Engine() { return m_Test.Engine(); }
    InputHandler& Handler() { return *Engine().FindComponent<InputHandler>(); }
    engine::InputState& Input() { return Engine().Input(); }
    void Step() { m_Runner.Step(); }
    // Replaces the whole touch list with one finger; the touch then stays down over later frames
    // until the list is set again.
    void Touch(float x, float y)
    {
        Input().SetTouches({engine::Touch{0, {x, y}, engine::Touch::Phase::Began}});
    }

    // Declared before the engine, so it is destroyed after it and the recorders, which capture
    // this, have somewhere to write for as long as the handler exists.
    RaisedEvents m_Raised;

private:
    support::TestEngine m_Test;
    engine::HeadlessRunner m_Runner{m_Test.Engine()};
};

TEST_F(InputHandlerTest, ATouchAtTheCentreIsOnTheRightHalf)
{
    Input().SetScreenSize(1000, 2000);
    // The width of 1000 puts the centre at 500. Each touch is lifted and a frame run, so that the
    // next one raises a fresh JustPressed.
    for (const float x : {499.0f, 500.0f, 501.0f})
    {
        Touch(x, 300.0f);
        Step();
        Input().SetTouches({});
        Step();
    }
    EXPECT_EQ(m_Raised.justPressedLeft, (std::vector<bool>{true, false, false}));
}

TEST_F(InputHandlerTest, ArrowKeysPressAQuarterUpTheScreenEdges)
{
    Input().SetScreenSize(2000, 1000);
    Input().SetKeyHeld(engine::Key::Right, true);
    Step();
    Input().SetKeyHeld(engine::Key::Right, false);
    // This frame without a key ends the first press; otherwise the left key would continue it
    // instead of starting a second one.
    Step();
    Input().SetKeyHeld(engine::Key::Left, true);
    Step();

    ASSERT_EQ(m_Raised.angles.size(), 2u);
    // From the centre to (2000, 250): 1000 right and 250 down, a little past a right angle from straight up.
    EXPECT_NEAR(m_Raised.angles[0], 104.04f, 0.01f);
    EXPECT_NEAR(m_Raised.angles[1], -104.04f, 0.01f);
    EXPECT_EQ(m_Raised.justPressedLeft, (std::vector<bool>{false, true}));
}

TEST_F(InputHandlerTest, TheMouseWinsOverATouchAndAnArrowKeyOverBoth)
{
    Input().SetScreenSize(1000, 1000);
    // Touch and mouse are held together on different sides: the touch at x = 100 is left and the
    // mouse at 900 is right, so the side raised in the first frame tells which one was used.
    Touch(100.0f, 500.0f);
    Input().SetMousePosition({900.0f, 500.0f});
    Input().SetMouseButton(true);
    Step();
    Input().SetKeyHeld(engine::Key::Left, true);
    Step();

    ASSERT_EQ(m_Raised.angles.size(), 2u);
    EXPECT_NEAR(m_Raised.angles[0], 90.0f, 0.01f) << "at the mouse, right of the centre";
    EXPECT_NEAR(m_Raised.angles[1], -116.57f, 0.01f) << "at (0, 250), left of and below the centre";
    EXPECT_EQ(m_Raised.isPressedLeft, (std::vector<bool>{false, true}));
    ASSERT_EQ(m_Raised.swipes.size(), 1u) << "the press moved from the mouse to the key's place";
    // From (900, 500) to (0, 250) is -900 and -250 pixels, each divided by the width of 1000.
    EXPECT_FLOAT_EQ(m_Raised.swipes[0].x, -0.9f);
    EXPECT_FLOAT_EQ(m_Raised.swipes[0].y, -0.25f);
}

TEST_F(InputHandlerTest, APressHeldStillGoesOnEveryFrameWithoutASwipe)
{
    Touch(300.0f, 400.0f);
    for (int frame = 0; frame < 10; ++frame)
        Step();
    EXPECT_EQ(m_Raised.isPressedLeft.size(), 10u);
    EXPECT_EQ(m_Raised.justPressedLeft.size(), 1u);
    EXPECT_TRUE(m_Raised.swipes.empty());
    EXPECT_TRUE(Handler().InputIsPressed());

    Input().SetTouches({});
    Step();
    EXPECT_FALSE(Handler().InputIsPressed());
    Touch(300.0f, 400.0f);
    Step();
    EXPECT_EQ(m_Raised.justPressedLeft.size(), 2u) << "a new press after a release";
}

TEST_F(InputHandlerTest, EachFrameRaisesTheOngoingPressBeforeTheNewOneThenTheAngleThenTheSwipe)
{
    Input().SetScreenSize(1000, 1000);
    Touch(300.0f, 400.0f);
    Step();
    EXPECT_EQ(m_Raised.order, (std::vector<std::string>{"IsPressed", "JustPressed", "Angle"}));

    m_Raised.order.clear();
    // The 50 pixels to the right add a swipe, while the press is no longer new, so JustPressed
    // drops out.
    Touch(350.0f, 400.0f);
    Step();
    EXPECT_EQ(m_Raised.order, (std::vector<std::string>{"IsPressed", "Angle", "Swipe"}));
}

TEST_F(InputHandlerTest, SwipesAreMeasuredInScreenWidthsOnBothAxes)
{
    Input().SetScreenSize(1000, 2000);
    Input().SetMousePosition({200.0f, 300.0f});
    Input().SetMouseButton(true);
    Step();
    Input().SetMousePosition({700.0f, 300.0f});
    Step();
    // 500 pixels up count as 0.5, because the width of 1000 divides both axes; the height of 2000
    // would give 0.25.
    Input().SetMousePosition({700.0f, 800.0f});
    Step();
    Input().SetMouseButton(false);
    Step();
    // A new press elsewhere starts from where it is, not from where the last one ended.
    Input().SetMousePosition({100.0f, 100.0f});
    Input().SetMouseButton(true);
    Step();

    ASSERT_EQ(m_Raised.swipes.size(), 2u);
    EXPECT_FLOAT_EQ(m_Raised.swipes[0].x, 0.5f);
    EXPECT_FLOAT_EQ(m_Raised.swipes[0].y, 0.0f);
    EXPECT_FLOAT_EQ(m_Raised.swipes[1].x, 0.0f);
    EXPECT_FLOAT_EQ(m_Raised.swipes[1].y, 0.5f);
}

} // namespace
