#include "engine/ui/Button.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Button;
using engine::GameObject;
using engine::Key;
using engine::RectTransform;
using engine::Touch;
using engine::Vec2;

namespace
{

constexpr double kFrame = 1.0 / 60.0;
// The button is 200 x 100 pixels around the centre of a 1080 x 1920 screen.
constexpr Vec2 kInside{600.0f, 990.0f};
constexpr Vec2 kOutside{600.0f, 1020.0f};

class ButtonTest : public ::testing::Test
{
protected:
    ButtonTest() : m_Canvas(Engine().CreateObject("Canvas")), m_Button(AddButton("Play"))
    {
        m_Canvas.AddComponent<engine::Canvas>();
        Engine().Input().SetScreenSize(1080, 1920);
    }

    engine::Engine& Engine() { return m_Test.Engine(); }

    /// A centred 200 x 100 button with a background image, counting its clicks.
    Button& AddButton(const char* name)
    {
        GameObject& element = m_Canvas.CreateChild(name);
        element.AddComponent<RectTransform>().SizeDelta = {200, 100};
        element.AddComponent<engine::UiImage>();
        Button& button = element.AddComponent<Button>();
        button.OnClick.Subscribe([this] { ++m_Clicks; });
        return button;
    }

    void Frame() { Engine().RunFrame(kFrame); }

    void MouseClick(Vec2 down, Vec2 up)
    {
        Engine().Input().SetMousePosition(down);
        Engine().Input().SetMouseButton(true);
        Frame();
        Engine().Input().SetMousePosition(up);
        Engine().Input().SetMouseButton(false);
        Frame();
    }

    void Touches(std::vector<Touch> touches)
    {
        Engine().Input().SetTouches(std::move(touches));
        Frame();
    }

    void Tap(Key key)
    {
        Engine().Input().SetKeyHeld(key, true);
        Frame();
        Engine().Input().SetKeyHeld(key, false);
        Frame();
    }
    void PressEnter() { Tap(Key::Enter); }

    support::TestEngine m_Test;
    GameObject& m_Canvas;
    Button& m_Button;
    int m_Clicks = 0;
};

TEST_F(ButtonTest, MouseClicksOnReleaseWhenPressAndReleaseAreInside)
{
    Engine().Input().SetMousePosition(kInside);
    Engine().Input().SetMouseButton(true);
    Frame();
    EXPECT_EQ(0, m_Clicks) << "a press alone is no click";
    Engine().Input().SetMouseButton(false);
    Frame();
    EXPECT_EQ(1, m_Clicks);

    MouseClick(kInside, kOutside);
    MouseClick(kOutside, kInside);
    EXPECT_EQ(1, m_Clicks) << "press or release outside the button is no click";

    Engine().Input().SetMousePosition(kInside);
    Engine().Input().SetMouseButton(true);
    Engine().Input().SetMouseButton(false);
    Frame();
    EXPECT_EQ(2, m_Clicks) << "a tap within one frame still clicks";
}

TEST_F(ButtonTest, TouchClicksWhenTheSameFingerBeginsAndEndsInside)
{
    Touches({{1, kInside, Touch::Phase::Began}});
    Touches({{1, kOutside, Touch::Phase::Moved}});
    EXPECT_EQ(0, m_Clicks);
    Touches({{1, kInside, Touch::Phase::Ended}});
    EXPECT_EQ(1, m_Clicks) << "only where the finger ends counts, not where it went";

    Touches({{2, kInside, Touch::Phase::Began}});
    Touches({{2, kOutside, Touch::Phase::Ended}});
    Touches({{3, kInside, Touch::Phase::Began}});
    Touches({{3, kInside, Touch::Phase::Canceled}});
    Touches({{4, kInside, Touch::Phase::Began}});
    Touches({{5, kInside, Touch::Phase::Ended}, {4, kInside, Touch::Phase::Stationary}});
    EXPECT_EQ(1, m_Clicks) << "ended outside, cancelled, or ended by a finger that began elsewhere";
    Touches({{4, kInside, Touch::Phase::Ended}});
    EXPECT_EQ(2, m_Clicks);
}

TEST_F(ButtonTest, EnterClicksTheFocusedButtonOnly)
{
    Button& other = AddButton("Other");
    other.Owner().GetComponent<RectTransform>()->AnchoredPosition = {0, -300};

    PressEnter();
    EXPECT_EQ(0, m_Clicks) << "no focus yet";
    m_Button.Focus();
    PressEnter();
    EXPECT_EQ(1, m_Clicks);
    EXPECT_TRUE(m_Button.IsFocused());

    MouseClick({600, 690}, {600, 690});
    EXPECT_TRUE(other.IsFocused()) << "pressing a button focuses it";
    EXPECT_EQ(2, m_Clicks);
    PressEnter();
    EXPECT_EQ(3, m_Clicks);
    m_Button.Owner().SetActive(false);
    m_Button.Focus();
    PressEnter();
    EXPECT_EQ(3, m_Clicks) << "a focused button that is not shown ignores Enter";
}

TEST_F(ButtonTest, NonInteractableOrDisabledButtonIgnoresEveryInput)
{
    const auto clickEveryWay = [this]
    {
        m_Button.Focus();
        MouseClick(kInside, kInside);
        Touches({{1, kInside, Touch::Phase::Began}});
        Touches({{1, kInside, Touch::Phase::Ended}});
        PressEnter();
    };
    clickEveryWay();
    EXPECT_EQ(3, m_Clicks) << "mouse, touch and Enter click once each";

    m_Button.SetInteractable(false);
    clickEveryWay();
    EXPECT_EQ(3, m_Clicks) << "not interactable";

    m_Button.SetInteractable(true);
    m_Button.SetEnabled(false);
    clickEveryWay();
    EXPECT_EQ(3, m_Clicks) << "disabled";
}

TEST_F(ButtonTest, APressDroppedWhileNotInteractableDoesNotClickLater)
{
    Engine().Input().SetMousePosition(kInside);
    Engine().Input().SetMouseButton(true);
    Frame();
    m_Button.SetInteractable(false);
    Frame();
    m_Button.SetInteractable(true);
    Engine().Input().SetMouseButton(false);
    Frame();
    EXPECT_EQ(0, m_Clicks);
}

TEST_F(ButtonTest, TheTopmostElementTakesThePointer)
{
    GameObject& label = m_Button.Owner().CreateChild("Label");
    label.AddComponent<RectTransform>().SizeDelta = {200, 100};
    label.AddComponent<engine::Text>().SetText("Play");
    MouseClick(kInside, kInside);
    EXPECT_EQ(1, m_Clicks) << "a text on the button lets the tap through to it";

    GameObject& panel = m_Canvas.CreateChild("Panel");
    panel.AddComponent<RectTransform>().SizeDelta = {1080, 1920};
    engine::UiImage& cover = panel.AddComponent<engine::UiImage>();
    cover.SetColor({0, 0, 0, 0});
    MouseClick(kInside, kInside);
    EXPECT_EQ(1, m_Clicks) << "even an invisible panel on top keeps the tap from the button beneath";
}

TEST_F(ButtonTest, HitTestingUsesThePixelRectangleOfTheScaledCanvas)
{
    Engine().Input().SetScreenSize(540, 960);
    MouseClick(kInside, kInside);
    EXPECT_EQ(0, m_Clicks) << "the button is now 100 x 50 pixels around (270, 480)";
    MouseClick({360, 500}, {360, 500});
    EXPECT_EQ(0, m_Clicks);
    MouseClick({310, 500}, {310, 500});
    EXPECT_EQ(1, m_Clicks);
}

TEST_F(ButtonTest, AListenerMayRemoveItsOwnButton)
{
    m_Button.OnClick.Subscribe([this] { Engine().Remove(m_Button.Owner()); });
    MouseClick(kInside, kInside);
    Frame();
    EXPECT_EQ(1, m_Clicks);
    EXPECT_EQ(nullptr, m_Canvas.FindChild("Play"));
}

TEST_F(ButtonTest, TabAndDownMoveTheFocusThroughTheShownButtonsInDrawingOrderAndUpMovesBack)
{
    Button& second = AddButton("Second");
    second.Owner().GetComponent<RectTransform>()->AnchoredPosition = {0, -300};
    Button& hidden = AddButton("Hidden");
    hidden.Owner().SetActive(false);
    Button& third = AddButton("Third");
    third.Owner().GetComponent<RectTransform>()->AnchoredPosition = {0, -600};
    Frame();

    Tap(Key::Down);
    EXPECT_TRUE(m_Button.IsFocused()) << "with no focus the first button takes it";
    Tap(Key::Tab);
    EXPECT_TRUE(second.IsFocused());
    Tap(Key::Down);
    EXPECT_TRUE(third.IsFocused()) << "a hidden button is skipped";
    Tap(Key::Down);
    EXPECT_TRUE(m_Button.IsFocused()) << "the focus wraps round";
    Tap(Key::Up);
    EXPECT_TRUE(third.IsFocused());
    PressEnter();
    EXPECT_EQ(1, m_Clicks) << "Enter clicks the button the keys moved to";
}

TEST_F(ButtonTest, KnowsWhetherItIsHoveredAndPressed)
{
    Engine().Input().SetMousePosition(kInside);
    Frame();
    EXPECT_TRUE(m_Button.IsHovered());
    EXPECT_FALSE(m_Button.IsPressed());
    Engine().Input().SetMouseButton(true);
    Frame();
    EXPECT_TRUE(m_Button.IsPressed());
    Engine().Input().SetMousePosition(kOutside);
    Frame();
    EXPECT_FALSE(m_Button.IsHovered());
    EXPECT_TRUE(m_Button.IsPressed()) << "a press dragged off stays until the release";
    Engine().Input().SetMouseButton(false);
    Frame();
    EXPECT_FALSE(m_Button.IsPressed());
    EXPECT_EQ(0, m_Clicks);
}

} // namespace
