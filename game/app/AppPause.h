#pragma once

namespace game
{

/// Whether the windowed app holds the game still: from the moment the window loses the focus or the app
/// goes to the background until the player comes back and taps, clicks or presses a key. The game is
/// simply not stepped meanwhile, so no game rule (the level manager's time scale among them) changes.
class AppPause
{
public:
    /// The window lost (true) or regained (false) the keyboard focus.
    void FocusChanged(bool lost);
    /// The app went to the background (true) or came back (false).
    void BackgroundChanged(bool inBackground);
    /// A tap, click or key press arrived: it resumes the game unless the app is still in the background.
    /// Returns whether the press was taken for resuming, so it must not reach the game.
    bool PressSeen();

    bool IsPaused() const { return m_Paused; }

private:
    bool m_Paused = false;
    bool m_InBackground = false;
};

} // namespace game
