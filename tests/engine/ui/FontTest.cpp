// Which characters the UI font cannot draw: what would show as empty boxes.
#include "engine/ui/Font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using engine::Font;
using Missing = std::vector<char32_t>;

TEST(FontTest, MissingGlyphsNamesEachCharacterTheFontLacksOnce)
{
    Font& font = *Font::Default();
    ASSERT_TRUE(font.IsAvailable());
    EXPECT_EQ(font.MissingGlyphs("Zażółć gęślą jaźń ĞİŞ Ёж 开始 開始\nline two"), Missing{})
        << "Latin with Polish and Turkish, Cyrillic, both Chinese scripts; line breaks need no glyph";
    // U+10FFFD is a private-use code point of the last plane, which no font of the UI draws.
    EXPECT_EQ(font.MissingGlyphs("A\U0010FFFDB\U0010FFFD"), (Missing{0x10FFFD}));
    EXPECT_EQ(font.MissingGlyphs(""), Missing{});
}

TEST(FontTest, BytesThatAreNotUtf8CountAsMissing)
{
    Font& font = *Font::Default();
    const std::vector<std::string> broken{
        "\xFF",             // never a UTF-8 byte
        "A\x80",            // a continuation byte alone
        "\xC3",             // a sequence cut short
        "\xC0\xAF",         // an overlong "/"
        "\xED\xA0\x80",     // a surrogate
        "\xF4\x90\x80\x80", // past U+10FFFF
    };
    for (const std::string& text : broken)
    {
        const Missing missing = font.MissingGlyphs(text);
        EXPECT_FALSE(missing.empty()) << testing::PrintToString(text);
        EXPECT_EQ(missing.front(), 0xFFFDu) << testing::PrintToString(text);
    }
}

TEST(FontTest, AFontThatCannotBeOpenedLacksEveryCharacter)
{
    Font font("/nonexistent/font.ttf");
    EXPECT_EQ(font.MissingGlyphs("AbA"), (Missing{U'A', U'b'}));
}

} // namespace
