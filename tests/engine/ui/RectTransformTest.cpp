#include "engine/ui/RectLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::LayoutRect;
using engine::RectLayout;
using engine::ScaleAboutPivot;
using engine::UiRect;
using engine::Vec2;

namespace
{

struct LayoutCase
{
    std::string name;
    RectLayout layout;
    UiRect parent;
    float scale;
    UiRect expected;
};

RectLayout Layout(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 sizeDelta)
{
    return {anchorMin, anchorMax, pivot, position, sizeDelta};
}

void ExpectRect(const UiRect& expected, const UiRect& actual, const std::string& name)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-3f) << name;
    EXPECT_NEAR(expected.y, actual.y, 1e-3f) << name;
    EXPECT_NEAR(expected.width, actual.width, 1e-3f) << name;
    EXPECT_NEAR(expected.height, actual.height, 1e-3f) << name;
}

TEST(RectTransformTest, LayoutPlacesElementsInTheirParent)
{
    const UiRect screen{0.0f, 0.0f, 1080.0f, 1920.0f};
    const UiRect inset{100.0f, 200.0f, 400.0f, 300.0f};
    const std::vector<LayoutCase> cases = {
        {"centred fixed size",
         Layout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}),
         screen,
         1.0f,
         {440, 910, 200, 100}},
        {"centred, offset",
         Layout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {200, 100}),
         screen,
         1.0f,
         {450, 890, 200, 100}},
        {"stretched over the parent", Layout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), inset, 1.0f,
         inset},
        {"stretched with margins of 10",
         Layout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}),
         inset,
         1.0f,
         {110, 210, 380, 280}},
        {"stretched across, fixed height at the top",
         Layout({0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 50}),
         inset,
         1.0f,
         {100, 445, 400, 50}},
        {"bottom-left corner",
         Layout({0, 0}, {0, 0}, {0, 0}, {5, 6}, {50, 40}),
         inset,
         1.0f,
         {105, 206, 50, 40}},
        {"top-right corner, pivot top-right",
         Layout({1, 1}, {1, 1}, {1, 1}, {-5, -6}, {50, 40}),
         inset,
         1.0f,
         {445, 454, 50, 40}},
        {"pivot at the bottom-left of a centred element",
         Layout({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {50, 40}),
         inset,
         1.0f,
         {300, 350, 50, 40}},
        {"canvas scale multiplies offsets and sizes, not anchors",
         Layout({1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}),
         screen,
         0.5f,
         {1025, 5, 50, 25}},
        {"canvas scale on a stretched element only scales its margins",
         Layout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}),
         screen,
         2.0f,
         {100, 100, 880, 1720}},
        {"lower edge anchor with a height of 540 at 2 px per unit",
         Layout({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {160, 270}, {300, 80}),
         screen,
         2.0f,
         {560, 540, 600, 160}},
        {"negative size comes out mirrored",
         Layout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-200, 100}),
         screen,
         1.0f,
         {440, 910, 200, 100}},
    };
    for (const LayoutCase& layoutCase : cases)
        ExpectRect(layoutCase.expected,
                   LayoutRect(layoutCase.layout, layoutCase.parent, {layoutCase.scale, layoutCase.scale}),
                   layoutCase.name);
}

TEST(RectTransformTest, ScalingKeepsThePivotInPlace)
{
    const UiRect rect{100.0f, 200.0f, 40.0f, 20.0f};
    ExpectRect({80, 190, 80, 40}, ScaleAboutPivot(rect, {0.5f, 0.5f}, {2, 2}), "doubled about the centre");
    ExpectRect({100, 200, 20, 10}, ScaleAboutPivot(rect, {0, 0}, {0.5f, 0.5f}), "halved about the corner");
    ExpectRect({100, 200, 40, 20}, ScaleAboutPivot(rect, {0.5f, 0.5f}, {-1, 1}), "mirrored in place");
}

} // namespace
