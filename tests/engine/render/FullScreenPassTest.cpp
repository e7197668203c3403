// The share of the screen a pass has the scene drawn at, by the screen's density.
#include "engine/render/FullScreenPass.h"

#include <gtest/gtest.h>

namespace
{

TEST(FullScreenPassTest, ADoubleDensityScreenTakesItsOwnSceneScale)
{
    engine::FullScreenPass pass;
    pass.SceneScale = 0.75f;
    EXPECT_FLOAT_EQ(pass.SceneScaleFor(1080, 1920), 0.75f) << "no double-density share set";
    pass.DoubleDensitySceneScale = 0.5f;
    EXPECT_FLOAT_EQ(pass.SceneScaleFor(540, 960), 0.75f);
    EXPECT_FLOAT_EQ(pass.SceneScaleFor(1080, 1920), 0.5f);
    EXPECT_FLOAT_EQ(pass.SceneScaleFor(1920, 1080), 0.5f) << "the shorter side decides, as for pictures";
}

} // namespace
