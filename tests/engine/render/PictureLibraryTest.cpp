#include "engine/render/PictureLibrary.h"

#include "engine/platform/LogCapture.h"
#include "engine/render/PicturePrefetch.h"
#include "engine/render/PngFile.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace
{
engine::Image Filled(int width, int height)
{
    engine::Image image{width, height, {}};
    image.pixels.assign(static_cast<std::size_t>(width * height) * 4, 255);
    return image;
}

class PictureLibraryTest : public ::testing::Test
{
protected:
    void Write(const std::string& density, const std::string& name, const engine::Image& image)
    {
        ASSERT_TRUE(
            engine::WritePngFile(m_Folder.Path() / density / (name + ".png"), engine::EncodePng(image)));
    }
    void WriteBytes(const std::string& density, const std::string& name, const std::string& bytes)
    {
        std::filesystem::create_directories(m_Folder.Path() / density);
        std::ofstream(m_Folder.Path() / density / (name + ".png"), std::ios::binary) << bytes;
    }
    engine::PictureLibrary Library(int density) const { return {m_Folder.Path(), density}; }

    support::TempDirectory m_Folder;
};

TEST_F(PictureLibraryTest, SharpScreensGetTheDoubleCopyAtTheSameWorldSize)
{
    Write("1x", "Lander", Filled(8, 10));
    Write("2x", "Lander", Filled(16, 20));
    const engine::Picture base = Library(1).Get("Lander");
    const engine::Picture sharp = Library(2).Get("Lander");
    ASSERT_TRUE(base && sharp);
    EXPECT_EQ(sharp.image->width, 16);
    EXPECT_EQ(Library(2).GetBase("Lander").image->width, 8);
    EXPECT_EQ(Library(2).GetDraft("Lander").image->width, 8);
    EXPECT_EQ(base.ToSprite(4.0f).WorldSize().x, sharp.ToSprite(4.0f).WorldSize().x);
    EXPECT_EQ(sharp.ToSprite(4.0f).WorldSize().y, 2.5f);
}

TEST_F(PictureLibraryTest, AMissingDoubleCopyFallsBackToTheBaseOne)
{
    Write("1x", "Pad", Filled(4, 2));
    const engine::Picture picture = Library(2).Get("Pad");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture.density, 1);
    EXPECT_EQ(picture.ToSprite(2.0f).WorldSize().x, 2.0f);
}

TEST_F(PictureLibraryTest, PicturesAreDecodedOnceAndShared)
{
    Write("1x", "Rock", Filled(3, 3));
    const engine::PictureLibrary library = Library(1);
    EXPECT_EQ(library.Get("Rock").image, library.Get("Rock").image);
}

TEST_F(PictureLibraryTest, PicturesThatNothingShowsAreFreedAndDecodedAgainWhenAskedFor)
{
    Write("1x", "Lander", Filled(8, 10));
    Write("1x", "Advert", Filled(6, 6));
    engine::PictureLibrary library = Library(1);
    const std::shared_ptr<const engine::Image> shown = library.Get("Lander").image;
    std::weak_ptr<const engine::Image> dropped = library.Get("Advert").image;
    library.ReleaseUnused();
    EXPECT_EQ(library.LoadedCount(), 1u);
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(library.Get("Lander").image, shown);
    const engine::Picture again = library.Get("Advert");
    ASSERT_TRUE(again);
    EXPECT_EQ(again.image->width, 6);
}

TEST_F(PictureLibraryTest, PixelsTheRendererHoldsAreLetGoUnlessReadAtBaseDensityAndComeBackWhenNeeded)
{
    Write("1x", "Panel", Filled(4, 2));
    Write("1x", "Rock", Filled(3, 3));
    Write("1x", "Badge", Filled(2, 2));
    Write("2x", "Draft", Filled(2, 2));
    Write("1x", "Draft", Filled(1, 1));
    const engine::PictureLibrary library = Library(2);
    const engine::Picture panel = library.Get("Panel");
    const engine::Picture rock = library.GetBase("Rock");
    const engine::Picture badge = library.Get("Badge");
    // A base-density draft on a sharp screen is shown, not read: its pixels go as the sharp copies' do.
    const engine::Picture draft = library.GetDraft("Draft");
    const auto uploaded = [&](const engine::Image& image) { return &image != badge.image.get(); };

    EXPECT_EQ(library.ReleaseUploadedPixels(uploaded), 4u * 2u * 4u + 1u * 1u * 4u);
    EXPECT_FALSE(draft.image->HasPixels());
    EXPECT_FALSE(panel.image->HasPixels());
    EXPECT_TRUE(panel.image->IsValid());
    EXPECT_EQ(panel.image->width, 4);
    EXPECT_TRUE(rock.image->HasPixels());
    EXPECT_TRUE(badge.image->HasPixels());
    EXPECT_EQ(library.ReleaseUploadedPixels(uploaded), 0u);

    // A renderer without a copy (a new context) gets them back from the file.
    ASSERT_TRUE(library.RestorePixels(*panel.image));
    EXPECT_EQ(panel.image->pixels, Filled(4, 2).pixels);
    // Asked for to be read, a picture keeps its pixels from then on.
    library.ReleaseUploadedPixels(uploaded);
    EXPECT_EQ(library.GetBase("Panel").image, panel.image);
    EXPECT_TRUE(panel.image->HasPixels());
    EXPECT_EQ(library.ReleaseUploadedPixels(uploaded), 0u);

    const engine::Image foreign{1, 1, {}, true};
    EXPECT_FALSE(library.RestorePixels(foreign));
}

TEST_F(PictureLibraryTest, PicturesDecodedAsideAreTheLibrarysOnceHandedOver)
{
    Write("2x", "Backdrop", Filled(8, 4));
    Write("1x", "Backdrop", Filled(4, 2));
    Write("1x", "Logo", Filled(2, 2));
    engine::PicturePrefetch drafts(m_Folder.Path(), 1, {"Backdrop"});
    engine::PicturePrefetch prefetch(m_Folder.Path(), 2, {"Backdrop", "Logo"});
    const engine::PictureLibrary library = Library(2);
    const std::shared_ptr<const engine::Image> kept = library.Get("Logo").image;
    drafts.HandTo(library);
    prefetch.HandTo(library);
    std::filesystem::remove_all(m_Folder.Path());

    const engine::Picture backdrop = library.Get("Backdrop");
    ASSERT_TRUE(backdrop);
    EXPECT_EQ(backdrop.density, 2);
    EXPECT_EQ(backdrop.image->width, 8);
    // Base-density pictures decoded aside serve a sharp screen's library as its drafts.
    EXPECT_EQ(library.GetDraft("Backdrop").image->width, 4);
    // What the library had already decoded stays the one that is shown.
    EXPECT_EQ(library.Get("Logo").image, kept);
}

TEST_F(PictureLibraryTest, MissingUnreadableOrPathLikeNamesGiveNothingAndOneWarningEach)
{
    WriteBytes("1x", "Broken", "not a png");
    Write("1x", "Inside", Filled(2, 2));
    engine::PictureLibrary library = Library(2);
    engine::LogCapture log;
    for (const char* name : {"Missing", "Broken", "../1x/Inside", "", "Missing", "Broken"})
        EXPECT_FALSE(library.Get(name)) << name;
    library.ReleaseUnused();
    EXPECT_FALSE(library.Get("Missing"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "No picture named \"Missing\" in " + m_Folder.Path().string()));
}

// A PNG's header names its size; only the header of a 16000 x 16000 picture is needed to ask for 1 GB.
std::string PngHeader(std::uint32_t width, std::uint32_t height)
{
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (const std::uint32_t side : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<char>((side >> shift) & 0xff));
    bytes += std::string("\x08\x06\0\0\0", 5);
    bytes += std::string(4, '\0');
    return bytes;
}

TEST_F(PictureLibraryTest, APictureLargerThanTheLimitIsRefusedFromItsHeaderWithTheFileNamed)
{
    WriteBytes("1x", "Huge", PngHeader(16000, 16000));
    WriteBytes("1x", "Wide", PngHeader(engine::MaxPngSide + 1, 1));
    engine::PictureLibrary library = Library(1);
    engine::LogCapture log;
    EXPECT_FALSE(library.Get("Huge"));
    EXPECT_FALSE(library.Get("Wide"));
    const auto refused = [&](const std::string& name, const std::string& size)
    {
        return "PNG not decoded (" + (m_Folder.Path() / "1x" / (name + ".png")).string() + "): its " + size +
               " pixels are more than the 8192 a side and 16777216 in all that a picture may have";
    };
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, refused("Huge", "16000x16000")));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, refused("Wide", "8193x1")));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "No picture named \"Huge\" in " + m_Folder.Path().string()))
        << "the picture is missing, as any unreadable one";
}

TEST_F(PictureLibraryTest, APictureAskedForUndecodedHasItsSizeAloneUntilItsPixelsAreWanted)
{
    Write("2x", "RetryPanel", Filled(8, 4));
    Write("1x", "Vignette", Filled(3, 5));
    WriteBytes("2x", "Broken", "not a png");
    WriteBytes("2x", "Huge", PngHeader(16000, 16000));
    const engine::PictureLibrary library = Library(2);
    engine::LogCapture log;

    const engine::Picture panel = library.GetUndecoded("RetryPanel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel.density, 2);
    EXPECT_EQ(panel.image->width, 8);
    EXPECT_EQ(panel.image->height, 4);
    EXPECT_FALSE(panel.image->HasPixels());
    EXPECT_TRUE(panel.image->IsValid()) << "it can be drawn";
    EXPECT_EQ(library.Get("RetryPanel").image, panel.image) << "one picture, however asked for";
    ASSERT_TRUE(library.RestorePixels(*panel.image)) << "the renderer decodes it when it first copies it";
    EXPECT_EQ(panel.image->pixels, Filled(8, 4).pixels);

    const engine::Picture vignette = library.GetUndecoded("Vignette");
    ASSERT_TRUE(vignette) << "a missing double-density copy falls back to the base one";
    EXPECT_EQ(vignette.density, 1);
    EXPECT_EQ(vignette.image->width, 3);

    EXPECT_FALSE(library.GetUndecoded("Broken"));
    EXPECT_FALSE(library.GetUndecoded("Huge"));
    EXPECT_FALSE(library.GetUndecoded("../2x/RetryPanel"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u) << "each unreadable name is missing, as with Get";
}

TEST(PictureDensityTest, ShorterSideOf800PixelsAndUpIsSharp)
{
    EXPECT_EQ(engine::PictureDensityForScreen(540, 960), 1);
    EXPECT_EQ(engine::PictureDensityForScreen(1280, 720), 1);
    EXPECT_EQ(engine::PictureDensityForScreen(1080, 1920), 2);
    EXPECT_EQ(engine::PictureDensityForScreen(1536, 2048), 2);
}
} // namespace
