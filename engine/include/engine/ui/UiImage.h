#pragma once

#include "engine/geometry/Image.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine
{

/// A UI picture stretched over its rectangle and tinted by its colour; without a sprite it is a solid
/// rectangle of its colour. It catches pointers, so a panel keeps taps from the buttons beneath it.
class UiImage final : public ComponentOf<UiImage, Graphic>
{
public:
    /// The picture shown; nullptr for a solid rectangle.
    const std::shared_ptr<const Image>& Sprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<const Image> sprite) { m_Sprite = std::move(sprite); }

    /// Nothing for a sprite that is not a valid picture.
    std::optional<UiDrawItem> MakeDrawItem(const UiRect& rect, Vec2 pixelsPerUnit,
                                           float canvasScale) override;
    bool CatchesPointer() const override { return true; }

private:
    std::shared_ptr<const Image> m_Sprite;
};

} // namespace engine
