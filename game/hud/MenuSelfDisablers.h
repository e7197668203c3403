#pragma once

#include "game/hud/MenuWidget.h"

namespace game
{

/// Keeps its object only while the scene is, or is about to be, a menu: it goes off in the first frame
/// after the player starts a game, and nothing brings it back before the next load.
class DisableInMenu final : public engine::ComponentOf<DisableInMenu, MenuWidget>
{
protected:
    void OnFrame() override;
};

/// Switches its object off on its first frame when the scene loaded as a menu; the menu shown after an
/// attempt keeps it.
class DisableInPlanetDemo final : public engine::ComponentOf<DisableInPlanetDemo, MenuWidget>
{
protected:
    void OnFirstFrame() override;
};

/// Switches its object off on the first level, where there is no level before.
class DisableOnFirstPlanet final : public engine::ComponentOf<DisableOnFirstPlanet, MenuWidget>
{
protected:
    void OnFirstFrame() override;
};

/// Switches its object off on the highest unlocked level, where there is no open level after.
class DisableOnLastPlanet final : public engine::ComponentOf<DisableOnLastPlanet, MenuWidget>
{
protected:
    void OnFirstFrame() override;
};

} // namespace game
