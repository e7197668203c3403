#pragma once

#include "engine/core/Ref.h"
#include "game/hud/MenuWidget.h"

#include <string>

namespace game
{

/// Every direct child active while the menu or the end-of-attempt screen is up.
class ChildrenEnablerForMenu final : public engine::ComponentOf<ChildrenEnablerForMenu, MenuWidget>
{
protected:
    void OnFrame() override;
};

/// Every direct child active while a flight is on screen and not paused: the menu's opposite, for what the
/// flight shows in the menu's place.
class ChildrenEnablerForFlight final : public engine::ComponentOf<ChildrenEnablerForFlight, MenuWidget>
{
protected:
    void OnFrame() override;
};

/// Every direct child active while the player has paused the flight.
class EnableChildrenForFlightPause final
    : public engine::ComponentOf<EnableChildrenForFlightPause, MenuWidget>
{
protected:
    void OnFrame() override;
};

/// Every direct child active while the retry proposal is on offer.
class EnableChildrenForRetryProposal final
    : public engine::ComponentOf<EnableChildrenForRetryProposal, MenuWidget>
{
protected:
    void OnFrame() override;
};

/// Every direct child active while the closing screen after the last mission is up, and the object it
/// covers (the menu) inactive meanwhile, so that neither a pointer nor the keyboard's focus reaches it.
class EnableChildrenForClosingScreen final
    : public engine::ComponentOf<EnableChildrenForClosingScreen, MenuWidget>
{
public:
    engine::Ref<engine::GameObject> Covered;

protected:
    void OnFrame() override;
};

/// Shows the child for the current level's crew: 0 manned (also for an unknown description), 1 unmanned,
/// 2 flyby.
class MannedSpriteController final : public engine::ComponentOf<MannedSpriteController, MenuWidget>
{
public:
    /// The child index for a crew description.
    static int ChildForDescription(const std::string& description);

protected:
    void OnFirstFrame() override;
};

/// Shows the child whose index is the current level's nation; none for a nation beyond the children.
class CountrySpriteController final : public engine::ComponentOf<CountrySpriteController, MenuWidget>
{
protected:
    void OnFirstFrame() override;
};

} // namespace game
