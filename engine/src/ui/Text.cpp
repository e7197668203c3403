#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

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

Text::Text() : m_Font(Font::Default()) {}

void Text::SetFont(std::shared_ptr<Font> font)
{
    m_Font = font ? std::move(font) : Font::Default();
}

const std::shared_ptr<const Image>& Text::RenderedImage(int pixelSize)
{
    const HorizontalAlignment lineAlignment = m_Alignment.horizontal;
    if (m_Rendered.text != m_Text || m_Rendered.pixelSize != pixelSize ||
        m_Rendered.lineAlignment != lineAlignment || m_Rendered.font != m_Font || !m_Rendered.image)
    {
        m_Rendered = {m_Text, pixelSize, lineAlignment, m_Font,
                      std::make_shared<const Image>(m_Font->Render(m_Text, pixelSize, lineAlignment))};
    }
    return m_Rendered.image;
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
                      0};
}

} // namespace engine
