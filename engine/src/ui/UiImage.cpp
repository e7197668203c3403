/*
 * Fills the element's rectangle with one draw item; a null sprite still gives one, an invalid
 * sprite none.
 */
#include "engine/ui/UiImage.h"

namespace engine
{

std::optional<UiDrawItem> UiImage::MakeDrawItem(const UiRect& rect, Vec2, float)
{
    if (m_Sprite && !m_Sprite->IsValid())
        return std::nullopt;
    return UiDrawItem{rect.x, rect.y, rect.width, rect.height, m_Sprite, GetColor(), 0, 0.0f, {}};
}

} // namespace engine
