#include "game/app/AppPause.h"

namespace game
{

void AppPause::FocusChanged(bool lost)
{
    // Getting the focus back does not resume: the player may not be looking yet.
    if (lost)
        m_Paused = true;
}

void AppPause::BackgroundChanged(bool inBackground)
{
    m_InBackground = inBackground;
    if (inBackground)
        m_Paused = true;
}

bool AppPause::PressSeen()
{
    if (!m_Paused || m_InBackground)
        return m_Paused;
    m_Paused = false;
    return true;
}

} // namespace game
