#pragma once

#include "engine/ui/Text.h"

namespace engine
{
class UiDrawList;
}

namespace game
{

/// The picture over a paused game: the last frame dimmed, with "PAUSED" and how to go on, in the
/// player's language. Drawn straight into the frame's UI list, as no UI pass runs while paused.
class PausedOverlay
{
public:
    PausedOverlay();

    /// Adds the overlay on top of the items already in the list, for a screen of the given pixels.
    void AddTo(engine::UiDrawList& list, int screenWidth, int screenHeight);

private:
    engine::Text m_Title;
    engine::Text m_HowToResume;
};

} // namespace game
