#pragma once

#include <string>
#include <string_view>

namespace engine
{
class Font;
}

namespace game
{

/// A UI line made to fit a width: the text, maybe broken in two, and the font size to draw it at.
struct FittedText
{
    std::string text;
    float fontSize = 0.0f;
};

/// Fits a line into `width` pixels at `pixelsPerUnit` screen pixels per font unit: as it is when it fits;
/// else broken at the space that leaves the longer line shortest; and drawn smaller as far as that is
/// still too wide (a text without spaces, Chinese, only shrinks).
FittedText FitToWidth(engine::Font& font, std::string_view text, float fontSize, float pixelsPerUnit,
                      float width);

/// The font size at which the text fits into `width` pixels: `fontSize` when it fits as it is, else as
/// much smaller as it is too wide; for a line that must stay one line.
float ShrinkToWidth(engine::Font& font, std::string_view text, float fontSize, float pixelsPerUnit,
                    float width);

} // namespace game
