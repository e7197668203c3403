#pragma once

#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine
{
class UiDrawList;
}

namespace game
{

/// The picture over a paused game: the last frame dimmed, with "PAUSED" and how to go on, in the
/// player's language, each line broken or made smaller where it would not fit the screen. Drawn straight
/// into the frame's UI list, as no UI pass runs while paused.
class PausedOverlay
{
public:
    /// Gives a UI text in the language to show.
    using Translation = std::function<std::string(std::string_view)>;

    /// The overlay's two texts, untranslated.
    static constexpr std::string_view Title = "PAUSED";
    static constexpr std::string_view HowToResume = "Tap or press a key to go on";

    /// Without a translation the texts come from the translation manager, when there is one.
    explicit PausedOverlay(Translation translation = {});

    /// Adds the overlay on top of the items already in the list, for a screen of the given pixels.
    void AddTo(engine::UiDrawList& list, int screenWidth, int screenHeight);

private:
    void Fit(engine::Text& text, const std::string& words, float fontSize, float scale, float width);

    Translation m_Translation;
    engine::Text m_Title;
    engine::Text m_HowToResume;
    int m_FittedWidth = -1;
    int m_FittedHeight = -1;
    std::string m_FittedTitle;
    std::string m_FittedHowToResume;
};

} // namespace game
