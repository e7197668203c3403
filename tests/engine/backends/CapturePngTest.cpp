/*
 * Covers the path of a picture to disk and back: encoding pixels to PNG bytes, decoding them and
 * writing them to a file. A small picture with known pixels serves as input. Failures show as an
 * empty result, an invalid image or false, and the last test also counts the errors they log.
 */
#include "engine/platform/LogCapture.h"
#include "engine/render/PngFile.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

using engine::Image;

namespace
{

Image Pattern()
{
    Image image;
    image.width = 3;
    image.height = 2;
    // No two pixels are alike, so swapped rows or channels show up; pixel 4 is (160, 7, 251, 128),
    // the one with partial alpha.
    for (int i = 0; i < 6; ++i)
        image.pixels.insert(image.pixels.end(),
                            {static_cast<std::uint8_t>(i * 40), 7, static_cast<std::uint8_t>(255 - i),
                             static_cast<std::uint8_t>(i == 4 ? 128 : 255)});
    return image;
}

TEST(CapturePngTest, EncodedPicturesDecodeToTheSamePixels)
{
    const Image image = Pattern();
    const std::vector<std::uint8_t> png = engine::EncodePng(image);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}));
    const Image decoded = engine::DecodePng(png);
    EXPECT_EQ(decoded.width, 3);
    EXPECT_EQ(decoded.height, 2);
    EXPECT_EQ(decoded.pixels, image.pixels);
}

TEST(CapturePngTest, WritesTheFileIntoAFolderItCreates)
{
    support::TempDirectory folder;
    // Neither folder exists yet, so the writer has to create both levels.
    const auto path = folder.Path() / "Screenshots" / "iPhone" / "scr_3x2.png";
    const std::vector<std::uint8_t> png = engine::EncodePng(Pattern());
    ASSERT_TRUE(engine::WritePngFile(path, png));
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> written((std::istreambuf_iterator<char>(file)),
                                            std::istreambuf_iterator<char>());
    EXPECT_EQ(written, png);
}

TEST(CapturePngTest, BadInputIsReportedAndNothingIsWritten)
{
    engine::LogCapture log;
    Image broken = Pattern();
    // Leaves 23 bytes where 3 x 2 pixels of 4 bytes need 24.
    broken.pixels.pop_back();
    EXPECT_TRUE(engine::EncodePng(broken).empty());
    EXPECT_FALSE(engine::DecodePng(std::vector<std::uint8_t>{1, 2, 3, 4}).IsValid());
    EXPECT_FALSE(engine::DecodePng({}).IsValid());

    support::TempDirectory folder;
    EXPECT_FALSE(engine::WritePngFile(folder.Path() / "empty.png", {}));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "empty.png"));
    // One error for each of the four refused calls: the encode, two decodes and the write.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4u);
}

} // namespace
