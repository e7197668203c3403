#include "engine/ui/Text.h"

#include "engine/platform/LogCapture.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using engine::Font;
using engine::HorizontalAlignment;
using engine::Image;
using engine::LogLevel;
using engine::Text;
using engine::UiDrawItem;
using engine::VerticalAlignment;

namespace
{

constexpr double kFrame = 1.0 / 60.0;
// Polish, Cyrillic and simplified Chinese, as the translations use them.
constexpr const char* kMixedScripts = "Zażółć gęślą jaźń Привет 你好世界";
// A code point no font draws, so it comes out as the missing-glyph box.
constexpr const char* kMissingGlyph = "\U0010FFFD";

bool HasDefaultFont()
{
    return std::filesystem::exists(Font::DefaultPath());
}

int OpaquePixels(const Image& image)
{
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            count += image.Alpha(x, y) > 128 ? 1 : 0;
    return count;
}

bool EveryPixelIsWhite(const Image& image)
{
    for (std::size_t i = 0; i < image.pixels.size(); i += 4)
        if (image.pixels[i + 3] > 0 &&
            (image.pixels[i] != 255 || image.pixels[i + 1] != 255 || image.pixels[i + 2] != 255))
            return false;
    return true;
}

TEST(TextTest, DefaultFontDrawsLatinPolishCyrillicAndChinese)
{
    if (!HasDefaultFont())
        GTEST_SKIP() << "fonts-wqy-microhei is not installed";
    Font& font = *Font::Default();

    const Image line = font.Render(kMixedScripts, 32, HorizontalAlignment::Center);
    ASSERT_TRUE(line.IsValid());
    EXPECT_GE(line.height, 32);
    EXPECT_LE(line.height, 64);
    EXPECT_GT(line.width, 20 * 16) << "30 glyphs of about half to one em each";
    EXPECT_LT(line.width, 30 * 40);
    EXPECT_GT(OpaquePixels(line), 500);
    EXPECT_TRUE(EveryPixelIsWhite(line)) << "drawn white so that the item colour tints it";

    const Image missing = font.Render(kMissingGlyph, 32, HorizontalAlignment::Center);
    for (const char* glyph : {"ż", "ś", "ğ", "Ж", "你", "體"})
        EXPECT_NE(missing.pixels, font.Render(glyph, 32, HorizontalAlignment::Center).pixels)
            << glyph << " is drawn as the missing-glyph box";

    const Image twoLines = font.Render("LANDING\n+1000", 32, HorizontalAlignment::Center);
    const Image oneLine = font.Render("LANDING", 32, HorizontalAlignment::Center);
    EXPECT_GE(twoLines.height, 2 * oneLine.height - 2);
    EXPECT_LE(twoLines.width, oneLine.width + 2);
}

class TextElementTest : public ::testing::Test
{
protected:
    TextElementTest()
    {
        Engine().Input().SetScreenSize(1080, 1920);
        m_Canvas = &Engine().CreateObject("Canvas").AddComponent<engine::Canvas>();
        engine::GameObject& element = m_Canvas->Owner().CreateChild("Label");
        element.AddComponent<engine::RectTransform>().SizeDelta = {800, 400};
        m_Text = &element.AddComponent<Text>();
        m_Text->SetText("Free Fall\n+120");
        m_Text->SetFontSize(40);
    }

    engine::Engine& Engine() { return m_Test.Engine(); }

    const std::vector<UiDrawItem>& DrawnItems()
    {
        Engine().RunFrame(kFrame);
        return Engine().Ui().Items();
    }

    support::TestEngine m_Test;
    engine::Canvas* m_Canvas = nullptr;
    Text* m_Text = nullptr;
};

TEST_F(TextElementTest, AlignmentPlacesTheTextInItsRectangle)
{
    if (!HasDefaultFont())
        GTEST_SKIP() << "fonts-wqy-microhei is not installed";
    struct Case
    {
        HorizontalAlignment horizontal;
        VerticalAlignment vertical;
        float left;   // fraction of the free width left of the text
        float bottom; // fraction of the free height below it
    };
    // The rectangle is 800 x 400 pixels from (140, 760).
    for (const Case& alignment : {Case{HorizontalAlignment::Left, VerticalAlignment::Top, 0.0f, 1.0f},
                                  Case{HorizontalAlignment::Center, VerticalAlignment::Middle, 0.5f, 0.5f},
                                  Case{HorizontalAlignment::Right, VerticalAlignment::Bottom, 1.0f, 0.0f}})
    {
        m_Text->SetAlignment({alignment.horizontal, alignment.vertical});
        const auto& items = DrawnItems();
        ASSERT_EQ(1u, items.size());
        const UiDrawItem& item = items[0];
        EXPECT_NEAR(140.0f + (800.0f - item.width) * alignment.left, item.x, 0.5f);
        EXPECT_NEAR(760.0f + (400.0f - item.height) * alignment.bottom, item.y, 0.5f);
        EXPECT_GT(item.height, 80.0f) << "two lines of 40 pixels";
    }
}

TEST_F(TextElementTest, TheRenderedTextIsReusedUntilItsTextOrPixelSizeChanges)
{
    if (!HasDefaultFont())
        GTEST_SKIP() << "fonts-wqy-microhei is not installed";
    m_Text->SetColor({1.0f, 0.5f, 0.0f, 0.8f});
    m_Canvas->Alpha = 0.5f;
    const std::shared_ptr<const Image> first = DrawnItems().at(0).image;
    EXPECT_EQ((engine::Color{1.0f, 0.5f, 0.0f, 0.4f}), Engine().Ui().Items()[0].color);

    EXPECT_EQ(first, DrawnItems().at(0).image) << "an unchanged text is not rendered again";
    m_Text->SetColor({0.0f, 1.0f, 0.0f, 0.3f});
    EXPECT_EQ(first, DrawnItems().at(0).image) << "colour and opacity only tint the same picture";
    m_Text->Owner().GetTransform().SetLocalScale({1.5f, 1.5f, 1.0f});
    EXPECT_EQ(first, DrawnItems().at(0).image) << "a scale animation stretches the picture";
    EXPECT_NEAR(first->height * 1.5f, Engine().Ui().Items()[0].height, 0.01f);
    m_Text->Owner().GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});

    m_Text->SetText("Free Fall\n+130");
    const std::shared_ptr<const Image> changed = DrawnItems().at(0).image;
    EXPECT_NE(first, changed);
    Engine().Input().SetScreenSize(540, 960);
    const std::shared_ptr<const Image> smaller = DrawnItems().at(0).image;
    EXPECT_NE(changed, smaller) << "a new canvas scale renders at the new pixel size";
    EXPECT_LT(smaller->height, changed->height * 0.6f);
}

TEST_F(TextElementTest, NothingIsDrawnForAnEmptyOrHiddenText)
{
    engine::LogCapture log;
    m_Text->SetText("");
    EXPECT_TRUE(DrawnItems().empty());
    m_Text->SetText("Hidden");
    m_Text->SetColor({1, 1, 1, 0});
    EXPECT_TRUE(DrawnItems().empty());
    m_Text->SetColor({1, 1, 1, 1});
    m_Text->SetFontSize(0.0f);
    EXPECT_TRUE(DrawnItems().empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(TextElementTest, AMissingFontLogsOneErrorAndDrawsNothing)
{
    engine::LogCapture log;
    auto missing = std::make_shared<Font>("/nonexistent/fonts/missing.ttf");
    m_Text->SetFont(missing);
    for (int frame = 0; frame < 3; ++frame)
    {
        m_Text->SetText("Frame " + std::to_string(frame));
        EXPECT_TRUE(DrawnItems().empty());
    }
    EXPECT_FALSE(missing->IsAvailable());
    EXPECT_EQ(1u, log.Count(LogLevel::Error));
    EXPECT_EQ(1u, log.Entries().size());
    EXPECT_NE(std::string::npos, log.Entries()[0].text.find("/nonexistent/fonts/missing.ttf"));

    m_Text->SetFont(nullptr);
    EXPECT_EQ(Font::Default(), m_Text->GetFont()) << "no font means the default one";
}

} // namespace
