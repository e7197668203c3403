#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine
{
namespace
{
float AlignedX(const UiRect& rect, float width, HorizontalAlignment alignment)
{
    switch (alignment)
    {
    case HorizontalAlignment::Left:
        return rect.x;
    case HorizontalAlignment::Right:
        return rect.x + rect.width - width;
    case HorizontalAlignment::Center:
        break;
    }
    return rect.x + (rect.width - width) * 0.5f;
}

float AlignedY(const UiRect& rect, float height, VerticalAlignment alignment)
{
    switch (alignment)
    {
    case VerticalAlignment::Top:
        return rect.y + rect.height - height;
    case VerticalAlignment::Bottom:
        return rect.y;
    case VerticalAlignment::Middle:
        break;
    }
    return rect.y + (rect.height - height) * 0.5f;
}
} // namespace

int Text::OutlineWidth(int pixelSize)
{
    return std::max(1, pixelSize / 14);
}

Image Text::WithOutline(const Image& glyphs, int width)
{
    if (!glyphs.HasPixels() || width <= 0)
        return glyphs;
    const int outW = glyphs.width + 2 * width;
    const int outH = glyphs.height + 2 * width;
    const auto at = [](int x, int y, int rowWidth) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(rowWidth) + static_cast<std::size_t>(x);
    };
    // The glyphs' coverage on the larger canvas, then grown by the outline's width, rows first and then
    // columns: two passes of width-long spans instead of a square around every pixel.
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(outW) * static_cast<std::size_t>(outH), 0);
    for (int y = 0; y < glyphs.height; ++y)
        for (int x = 0; x < glyphs.width; ++x)
            coverage[at(x + width, y + width, outW)] = glyphs.pixels[at(x, y, glyphs.width) * 4 + 3];
    std::vector<std::uint8_t> rows(coverage.size(), 0);
    for (int y = 0; y < outH; ++y)
        for (int x = 0; x < outW; ++x)
        {
            std::uint8_t grown = 0;
            for (int dx = std::max(0, x - width); dx <= std::min(outW - 1, x + width); ++dx)
                grown = std::max(grown, coverage[at(dx, y, outW)]);
            rows[at(x, y, outW)] = grown;
        }
    Image outlined;
    outlined.width = outW;
    outlined.height = outH;
    outlined.pixels.assign(coverage.size() * 4, 0);
    for (int y = 0; y < outH; ++y)
        for (int x = 0; x < outW; ++x)
        {
            std::uint8_t ring = 0;
            for (int dy = std::max(0, y - width); dy <= std::min(outH - 1, y + width); ++dy)
                ring = std::max(ring, rows[at(x, dy, outW)]);
            // The glyph over a dark ring: white where the glyph covers, black in the ring around it.
            const float glyph = static_cast<float>(coverage[at(x, y, outW)]) / 255.0f;
            const float shade = static_cast<float>(ring) / 255.0f * 0.8f;
            const float alpha = glyph + (1.0f - glyph) * shade;
            if (!(alpha > 0.0f))
                continue;
            const auto white = static_cast<std::uint8_t>(std::round(glyph / alpha * 255.0f));
            std::uint8_t* pixel = &outlined.pixels[at(x, y, outW) * 4];
            pixel[0] = white;
            pixel[1] = white;
            pixel[2] = white;
            pixel[3] = static_cast<std::uint8_t>(std::round(alpha * 255.0f));
        }
    return outlined;
}

Text::Text() : m_Font(Font::Default()) {}

void Text::SetFont(std::shared_ptr<Font> font)
{
    if (!font)
        font = Font::Default();
    m_Font = std::move(font);
}

const std::shared_ptr<const Image>& Text::RenderedImage(int pixelSize)
{
    const HorizontalAlignment lineAlignment = m_Alignment.horizontal;
    if (m_Rendered.text != m_Text || m_Rendered.pixelSize != pixelSize ||
        m_Rendered.lineAlignment != lineAlignment || m_Rendered.outlined != m_Outlined ||
        m_Rendered.font != m_Font || !m_Rendered.image)
    {
        Image glyphs = m_Font->Render(m_Text, pixelSize, lineAlignment);
        if (m_Outlined)
            glyphs = WithOutline(glyphs, OutlineWidth(pixelSize));
        m_Rendered.text.assign(m_Text);
        m_Rendered.pixelSize = pixelSize;
        m_Rendered.lineAlignment = lineAlignment;
        m_Rendered.outlined = m_Outlined;
        m_Rendered.font = m_Font;
        m_Rendered.image = std::make_shared<const Image>(std::move(glyphs));
    }
    return m_Rendered.image;
}

void Text::AddDrawItems(const UiRect& rect, Vec2 pixelsPerUnit, float canvasScale, UiDrawList& items)
{
    if (!m_DrawnByGlyph)
    {
        Graphic::AddDrawItems(rect, pixelsPerUnit, canvasScale, items);
        return;
    }
    const float pixelSize = std::round(m_FontSize * canvasScale);
    if (!(pixelSize >= 1.0f))
        return;
    const Vec2 run = m_Font->LayoutGlyphs(
        m_Text, static_cast<int>(std::min(pixelSize, static_cast<float>(Font::MaxPixelSize))),
        m_Alignment.horizontal, m_Outlined, m_Glyphs);
    const Vec2 stretch{std::fabs(pixelsPerUnit.x) / canvasScale, std::fabs(pixelsPerUnit.y) / canvasScale};
    // Whole pixels keep the glyphs from being blurred by sampling between texels.
    const float left = std::round(AlignedX(rect, run.x * stretch.x, m_Alignment.horizontal));
    const float top = std::round(AlignedY(rect, run.y * stretch.y, m_Alignment.vertical) + run.y * stretch.y);
    for (const Font::PlacedGlyph& glyph : m_Glyphs)
    {
        const float width = static_cast<float>(glyph.image->width) * stretch.x;
        const float height = static_cast<float>(glyph.image->height) * stretch.y;
        items.Add({left + glyph.x * stretch.x,
                   top - glyph.y * stretch.y - height,
                   width,
                   height,
                   glyph.image,
                   GetColor(),
                   0,
                   0.0f,
                   {}});
    }
}

std::optional<UiDrawItem> Text::MakeDrawItem(const UiRect& rect, Vec2 pixelsPerUnit, float canvasScale)
{
    // Drawn at the screen's own pixel size so glyphs stay sharp at every canvas scale.
    const float pixelSize = std::round(m_FontSize * canvasScale);
    if (!(pixelSize >= 1.0f))
        return std::nullopt;
    const std::shared_ptr<const Image>& image =
        RenderedImage(static_cast<int>(std::min(pixelSize, static_cast<float>(Font::MaxPixelSize))));
    if (!image->IsValid())
        return std::nullopt;

    const float width = static_cast<float>(image->width) * std::fabs(pixelsPerUnit.x) / canvasScale;
    const float height = static_cast<float>(image->height) * std::fabs(pixelsPerUnit.y) / canvasScale;
    // Whole pixels keep the glyphs from being blurred by sampling between texels.
    return UiDrawItem{std::round(AlignedX(rect, width, m_Alignment.horizontal)),
                      std::round(AlignedY(rect, height, m_Alignment.vertical)),
                      width,
                      height,
                      image,
                      GetColor(),
                      0,
                      0.0f,
                      {}};
}

} // namespace engine
