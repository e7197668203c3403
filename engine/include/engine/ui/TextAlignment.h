#pragma once

namespace engine
{

/// Where lines of text stand across their rectangle, and where the lines stand against each other.
enum class HorizontalAlignment
{
    Left,
    Center,
    Right
};

/// Where the block of lines stands from the top to the bottom of its rectangle.
enum class VerticalAlignment
{
    Top,
    Middle,
    Bottom
};

/// Where a text stands in its rectangle.
struct TextAlignment
{
    HorizontalAlignment horizontal = HorizontalAlignment::Center;
    VerticalAlignment vertical = VerticalAlignment::Middle;

    friend constexpr bool operator==(TextAlignment, TextAlignment) = default;
};

} // namespace engine
