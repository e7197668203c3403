#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using engine::Canvas;
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::UiDrawItem;
using engine::UiImage;
using engine::Vec2;

namespace
{

constexpr double kFrame = 1.0 / 60.0;

class UiPassTest : public ::testing::Test
{
protected:
    UiPassTest() { Engine().Input().SetScreenSize(1080, 1920); }

    engine::Engine& Engine() { return m_Test.Engine(); }

    Canvas& AddCanvas(const std::string& name, int sortingOrder)
    {
        Canvas& canvas = Engine().CreateObject(name).AddComponent<Canvas>();
        canvas.SortingOrder = sortingOrder;
        return canvas;
    }

    /// A child element of the given size in canvas units, centred on its parent, with a solid image.
    static UiImage& AddImage(GameObject& parent, const std::string& name, Vec2 size,
                             Color color = {1, 1, 1, 1})
    {
        GameObject& element = parent.CreateChild(name);
        element.AddComponent<RectTransform>().SizeDelta = size;
        UiImage& image = element.AddComponent<UiImage>();
        image.SetColor(color);
        return image;
    }

    const std::vector<UiDrawItem>& DrawnItems()
    {
        Engine().RunFrame(kFrame);
        return Engine().Ui().Items();
    }

private:
    support::TestEngine m_Test;
};

TEST_F(UiPassTest, DrawsCanvasesBySortingOrderAndElementsParentFirst)
{
    Canvas& top = AddCanvas("Top", 1);
    AddImage(top.Owner(), "Badge", {10, 10});
    Canvas& back = AddCanvas("Back", 0);
    back.Alpha = 0.5f;
    UiImage& panel = AddImage(back.Owner(), "Panel", {400, 300}, {0.2f, 0.4f, 0.6f, 1.0f});
    auto sprite = std::make_shared<engine::Image>(engine::Image{1, 1, {255, 255, 255, 255}});
    UiImage& icon = AddImage(panel.Owner(), "Icon", {100, 100}, {1, 1, 1, 0.8f});
    icon.SetSprite(sprite);
    icon.Owner().GetComponent<RectTransform>()->AnchoredPosition = {50, 0};
    AddImage(back.Owner(), "Beside", {20, 20});

    const auto& items = DrawnItems();

    ASSERT_EQ(4u, items.size());
    EXPECT_EQ(nullptr, items[0].image);
    EXPECT_EQ((Color{0.2f, 0.4f, 0.6f, 0.5f}), items[0].color);
    EXPECT_FLOAT_EQ(340.0f, items[0].x);
    EXPECT_FLOAT_EQ(810.0f, items[0].y);
    EXPECT_FLOAT_EQ(400.0f, items[0].width);
    EXPECT_FLOAT_EQ(300.0f, items[0].height);
    EXPECT_EQ(sprite, items[1].image);
    EXPECT_FLOAT_EQ(0.4f, items[1].color.a) << "the canvas alpha multiplies the element's own";
    EXPECT_FLOAT_EQ(540.0f, items[1].x);
    EXPECT_FLOAT_EQ(20.0f, items[2].width) << "a later sibling draws after the earlier one's children";
    EXPECT_FLOAT_EQ(10.0f, items[3].width) << "the higher sorting order draws last, whatever its creation";
    EXPECT_FLOAT_EQ(1.0f, items[3].color.a);
    for (std::size_t i = 1; i < items.size(); ++i)
        EXPECT_LT(items[i - 1].order, items[i].order);
    EXPECT_EQ((engine::UiRect{540, 910, 100, 100}), icon.Owner().GetComponent<RectTransform>()->ScreenRect());
}

TEST_F(UiPassTest, DrawsOnlyWhatIsEnabledActiveAndVisible)
{
    Canvas& canvas = AddCanvas("Canvas", 0);
    AddImage(canvas.Owner(), "Shown", {10, 10});
    AddImage(canvas.Owner(), "Disabled", {20, 20}).SetEnabled(false);
    UiImage& underInactive =
        AddImage(AddImage(canvas.Owner(), "Inactive", {30, 30}).Owner(), "Child", {40, 40});
    underInactive.Owner().Parent()->SetActive(false);
    AddImage(canvas.Owner(), "Transparent", {50, 50}, {1, 1, 1, 0});
    auto broken = std::make_shared<engine::Image>(engine::Image{4, 4, {}});
    AddImage(canvas.Owner(), "Broken sprite", {60, 60}).SetSprite(broken);
    AddImage(Engine().CreateObject("No canvas"), "Loose", {70, 70});

    ASSERT_EQ(1u, DrawnItems().size());
    EXPECT_FLOAT_EQ(10.0f, Engine().Ui().Items()[0].width);
    ASSERT_EQ(1u, DrawnItems().size()) << "the list is rebuilt every frame, not added to";

    canvas.Alpha = 0.0f;
    EXPECT_TRUE(DrawnItems().empty());
    canvas.Alpha = 1.0f;
    canvas.SetEnabled(false);
    EXPECT_TRUE(DrawnItems().empty());
}

TEST_F(UiPassTest, CanvasScaleAndLocalScalesSizeTheElements)
{
    Engine().Input().SetScreenSize(540, 960);
    Canvas& canvas = AddCanvas("Canvas", 0);
    UiImage& group = AddImage(canvas.Owner(), "Group", {400, 400});
    group.Owner().GetTransform().SetLocalScale({2, 2, 1});
    UiImage& child = AddImage(group.Owner(), "Child", {100, 50});
    child.Owner().GetComponent<RectTransform>()->AnchoredPosition = {100, 0};

    const auto& items = DrawnItems();

    ASSERT_EQ(2u, items.size());
    EXPECT_FLOAT_EQ(400.0f, items[0].width) << "400 units at half scale, doubled";
    EXPECT_FLOAT_EQ(100.0f, items[1].width);
    EXPECT_FLOAT_EQ(50.0f, items[1].height);
    EXPECT_FLOAT_EQ(270.0f + 100.0f - 50.0f, items[1].x) << "the offset is scaled with the parent too";
}

TEST_F(UiPassTest, CanvasInsideACanvasIsDrawnOnceAsAnElement)
{
    Canvas& outer = AddCanvas("Outer", 0);
    UiImage& holder = AddImage(outer.Owner(), "Holder", {200, 200});
    Canvas& inner = holder.Owner().AddComponent<Canvas>();
    inner.SortingOrder = 5;
    AddImage(holder.Owner(), "Inner image", {10, 10});

    EXPECT_EQ(2u, DrawnItems().size());
}

} // namespace
