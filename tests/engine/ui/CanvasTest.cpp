#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{

struct ScaleCase
{
    std::string name;
    engine::Vec2 reference;
    float match;
    int screenWidth;
    int screenHeight;
    float expected;
};

TEST(CanvasTest, ScaleFollowsTheScreenByWidthHeightOrBoth)
{
    const std::vector<ScaleCase> cases = {
        {"reference screen", {1080, 1920}, 0.0f, 1080, 1920, 1.0f},
        {"half-size phone by width", {1080, 1920}, 0.0f, 540, 960, 0.5f},
        {"wide tablet by width", {1080, 1920}, 0.0f, 1536, 2048, 1536.0f / 1080.0f},
        {"wide tablet by height", {1080, 1920}, 1.0f, 1536, 2048, 2048.0f / 1920.0f},
        {"blend halfway is the geometric mean", {100, 100}, 0.5f, 400, 100, 2.0f},
        {"a match outside [0, 1] is clamped", {100, 100}, 7.0f, 400, 100, 1.0f},
        {"a junk match counts as width", {100, 100}, std::numeric_limits<float>::quiet_NaN(), 400, 100, 4.0f},
        {"a broken reference keeps one pixel per unit", {0, 1920}, 0.0f, 1080, 1920, 1.0f},
    };
    engine::Canvas canvas;
    for (const ScaleCase& scaleCase : cases)
    {
        canvas.ReferenceResolution = scaleCase.reference;
        canvas.MatchWidthOrHeight = scaleCase.match;
        EXPECT_NEAR(scaleCase.expected, canvas.ScaleFactor(scaleCase.screenWidth, scaleCase.screenHeight),
                    1e-4f)
            << scaleCase.name;
    }
}

} // namespace
