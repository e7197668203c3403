#pragma once

#include "engine/geometry/Image.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAlignment.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// A UI text: UTF-8, drawn at its font size in canvas units and placed in its rectangle by its alignment.
/// The picture is made once per text, pixel size and line alignment and reused while they stay the same,
/// so colour and opacity changes cost nothing; local scales stretch it rather than draw it anew, so a
/// pulsing element does not render its text every frame.
class Text final : public ComponentOf<Text, Graphic>
{
public:
    Text();

    /// The UTF-8 text; "\n" starts a new line.
    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    /// Copies the text into the element's own storage, which keeps its room: a readout that rewrites its
    /// text every frame allocates nothing once the storage is large enough.
    void AssignText(std::string_view text) { m_Text.assign(text); }
    /// Height of the font in canvas units.
    float FontSize() const { return m_FontSize; }
    void SetFontSize(float size) { m_FontSize = size; }
    /// Where the text stands in its rectangle.
    TextAlignment Alignment() const { return m_Alignment; }
    void SetAlignment(TextAlignment alignment) { m_Alignment = alignment; }
    /// Whether the glyphs get a dark outline, which keeps the text legible on bright and dark backdrops
    /// alike; the draw colour tints the glyphs and leaves the outline dark.
    bool Outlined() const { return m_Outlined; }
    void SetOutlined(bool outlined) { m_Outlined = outlined; }
    /// Whether the text is drawn glyph by glyph from its font's kept glyph pictures instead of as one
    /// picture of its own: for a text that changes every frame, a counter, which then makes no new
    /// picture as it changes. Without kerning, so for numbers and short words.
    bool DrawnByGlyph() const { return m_DrawnByGlyph; }
    void SetDrawnByGlyph(bool byGlyph) { m_DrawnByGlyph = byGlyph; }
    /// The font drawn with; nullptr puts back the default font.
    const std::shared_ptr<Font>& GetFont() const { return m_Font; }
    void SetFont(std::shared_ptr<Font> font);

    std::optional<UiDrawItem> MakeDrawItem(const UiRect& rect, Vec2 pixelsPerUnit,
                                           float canvasScale) override;
    void AddDrawItems(const UiRect& rect, Vec2 pixelsPerUnit, float canvasScale, UiDrawList& items) override;
    /// The picture of the glyphs with a dark ring of the given width in pixels around them, larger by that
    /// width on every side.
    static Image WithOutline(const Image& glyphs, int width);
    /// The outline's width in pixels for a font size in pixels.
    static int OutlineWidth(int pixelSize);

    /// Texts let pointers through, so a label never keeps a tap from the button beneath it.
    bool CatchesPointer() const override { return false; }

private:
    struct Rendered
    {
        std::string text;
        int pixelSize = 0;
        HorizontalAlignment lineAlignment = HorizontalAlignment::Center;
        bool outlined = false;
        std::shared_ptr<Font> font;
        std::shared_ptr<const Image> image;
    };

    const std::shared_ptr<const Image>& RenderedImage(int pixelSize);

    std::string m_Text;
    float m_FontSize = 32.0f;
    TextAlignment m_Alignment;
    std::shared_ptr<Font> m_Font;
    bool m_Outlined = false;
    bool m_DrawnByGlyph = false;
    Rendered m_Rendered;
    std::vector<Font::PlacedGlyph> m_Glyphs;
};

} // namespace engine
