#pragma once

#include "game/hud/FollowingAwardText.h"

namespace game
{

/// The near-miss text. It grants the near-miss award itself when it first shows, unless the lander has
/// been destroyed or is in the explosion after a rock by then: then it goes unseen and nothing is added.
class SoCloseController : public engine::ComponentOf<SoCloseController, FollowingAwardText>
{
protected:
    bool OnFirstShown() override;

private:
    bool m_WasShown = false;
};

} // namespace game
