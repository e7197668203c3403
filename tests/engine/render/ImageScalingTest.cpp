#include "engine/render/ImageScaling.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using engine::Image;
using engine::ScaleImageBilinear;

namespace
{

/// A grey picture, one value per pixel, rows from the top; alpha is opaque.
Image Grey(int width, int height, const std::vector<std::uint8_t>& values)
{
    Image image;
    image.width = width;
    image.height = height;
    for (std::uint8_t value : values)
        image.pixels.insert(image.pixels.end(), {value, value, value, 255});
    return image;
}

std::vector<int> Reds(const Image& image)
{
    std::vector<int> reds;
    for (std::size_t i = 0; i < image.pixels.size(); i += 4)
        reds.push_back(image.pixels[i]);
    return reds;
}

TEST(ImageScalingTest, ReadsEachTargetPixelAtItsCentreWithClampedEdges)
{
    // Doubling [0, 255]: centres at -0.25 (clamped), 0.25, 0.75 and 1.25 (clamped) of the source.
    EXPECT_EQ(Reds(ScaleImageBilinear(Grey(2, 1, {0, 255}), 4, 1)), (std::vector<int>{0, 64, 191, 255}));
    // Halving averages neighbours.
    EXPECT_EQ(Reds(ScaleImageBilinear(Grey(4, 1, {0, 100, 200, 250}), 2, 1)), (std::vector<int>{50, 225}));
    // Both axes at once; rows stay top first.
    EXPECT_EQ(Reds(ScaleImageBilinear(Grey(2, 2, {0, 0, 200, 200}), 1, 2)), (std::vector<int>{0, 200}));
    EXPECT_EQ(Reds(ScaleImageBilinear(Grey(2, 2, {0, 100, 200, 100}), 1, 1)), (std::vector<int>{100}));
}

TEST(ImageScalingTest, KeepsTheSameSizeAndEveryChannelExactly)
{
    Image source;
    source.width = 3;
    source.height = 2;
    source.pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    const Image same = ScaleImageBilinear(source, 3, 2);
    EXPECT_EQ(same.pixels, source.pixels);
}

// The screenshot sizes whose halves are not whole come out at exactly the size asked for.
TEST(ImageScalingTest, GivesExactlyTheRequestedSize)
{
    const Image source = Grey(9, 13, std::vector<std::uint8_t>(9 * 13, 77));
    const Image scaled = ScaleImageBilinear(source, 5, 7);
    EXPECT_EQ(scaled.width, 5);
    EXPECT_EQ(scaled.height, 7);
    ASSERT_TRUE(scaled.IsValid());
    EXPECT_EQ(Reds(scaled), std::vector<int>(35, 77));
}

TEST(ImageScalingTest, BadInputGivesAnEmptyImage)
{
    Image broken = Grey(2, 2, {1, 2, 3});
    EXPECT_FALSE(ScaleImageBilinear(broken, 4, 4).IsValid());
    EXPECT_FALSE(ScaleImageBilinear(Grey(2, 1, {0, 255}), 0, 4).IsValid());
    EXPECT_FALSE(ScaleImageBilinear(Grey(2, 1, {0, 255}), 4, -1).IsValid());
}

} // namespace
