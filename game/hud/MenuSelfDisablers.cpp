#include "game/hud/MenuSelfDisablers.h"

#include "engine/core/GameObject.h"
#include "game/mission/LevelManager.h"

namespace game
{

void DisableInMenu::OnFrame()
{
    // Active in planet-demo mode and not the reverse: the object is a menu-only one.
    if (const LevelManager* levels = Levels())
        SetActiveIfChanged(Owner(), levels->InPlanetDemoMode());
}

void DisableInPlanetDemo::OnFirstFrame()
{
    if (const LevelManager* levels = Levels())
        Owner().SetActive(!levels->IsShowingMenu);
}

void DisableOnFirstPlanet::OnFirstFrame()
{
    const LevelManager* levels = Levels();
    if (levels && levels->CurrentLevelIndex() == 0)
        Owner().SetActive(false);
}

void DisableOnLastPlanet::OnFirstFrame()
{
    const LevelManager* levels = Levels();
    if (levels && levels->CurrentLevelIndex() + 1 == levels->MaxUnlockedLevel)
        Owner().SetActive(false);
}

} // namespace game
