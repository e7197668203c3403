#include "game/hud/TextFit.h"

#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>

namespace game
{
namespace
{
float DrawnWidth(engine::Font& font, std::string_view text, float fontSize, float pixelsPerUnit)
{
    const int pixelSize = static_cast<int>(std::round(fontSize * pixelsPerUnit));
    return static_cast<float>(font.Render(text, pixelSize, engine::HorizontalAlignment::Center).width);
}

// The text broken at the space nearest its middle by drawn width, or the text itself without a space.
std::string BrokenInTwo(engine::Font& font, std::string_view text, float fontSize, float pixelsPerUnit)
{
    std::string best(text);
    float bestWidth = DrawnWidth(font, text, fontSize, pixelsPerUnit);
    for (std::size_t space = text.find(' '); space != std::string_view::npos;
         space = text.find(' ', space + 1))
    {
        std::string broken(text);
        broken[space] = '\n';
        const float width = DrawnWidth(font, broken, fontSize, pixelsPerUnit);
        if (width < bestWidth)
        {
            best = std::move(broken);
            bestWidth = width;
        }
    }
    return best;
}
} // namespace

float ShrinkToWidth(engine::Font& font, std::string_view text, float fontSize, float pixelsPerUnit,
                    float width)
{
    const float drawn = DrawnWidth(font, text, fontSize, pixelsPerUnit);
    return drawn > width ? std::floor(fontSize * width / drawn) : fontSize;
}

FittedText FitToWidth(engine::Font& font, std::string_view text, float fontSize, float pixelsPerUnit,
                      float width)
{
    FittedText fitted{std::string(text), fontSize};
    if (DrawnWidth(font, text, fontSize, pixelsPerUnit) <= width)
        return fitted;
    fitted.text = BrokenInTwo(font, text, fontSize, pixelsPerUnit);
    fitted.fontSize = ShrinkToWidth(font, fitted.text, fontSize, pixelsPerUnit, width);
    return fitted;
}

} // namespace game
