#include "game/services/ads/AdCreative.h"

#include "services/ads/AdTestDocuments.h"

#include <gtest/gtest.h>

namespace
{

TEST(AdCreativeTest, KeepsTheSizeAndDecodesTheSamePictureEachTime)
{
    const std::optional<game::AdCreative> creative = game::AdCreative::FromPng(support::CreativePng(9, 16));
    ASSERT_TRUE(creative);
    EXPECT_EQ(creative->Width(), 9);
    EXPECT_EQ(creative->Height(), 16);
    const std::shared_ptr<const engine::Image> first = creative->Decode();
    const std::shared_ptr<const engine::Image> second = creative->Decode();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second) << "each showing owns its own copy, freed with it";
    EXPECT_EQ(first->width, 9);
    EXPECT_EQ(first->height, 16);
    EXPECT_EQ(first->pixels, second->pixels);
}

TEST(AdCreativeTest, RefusesAFileThatDoesNotDecode)
{
    std::string truncated = support::CreativePng(9, 16);
    truncated.resize(truncated.size() / 2);
    EXPECT_FALSE(game::AdCreative::FromPng(truncated));
    EXPECT_FALSE(game::AdCreative::FromPng(""));
}

} // namespace
