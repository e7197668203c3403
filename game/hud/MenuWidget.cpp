#include "game/hud/MenuWidget.h"

#include "engine/core/GameObject.h"
#include "game/mission/LevelManager.h"

namespace game
{

const LevelManager* MenuWidget::Levels()
{
    return LevelManager::Instance();
}

const LevelSettings* MenuWidget::CurrentLevel()
{
    const LevelManager* levels = Levels();
    if (!levels || levels->CurrentLevelIndex() < 0 ||
        levels->CurrentLevelIndex() >= static_cast<int>(levels->Levels.size()))
        return nullptr;
    return &levels->CurrentLevel();
}

void MenuWidget::SetActiveIfChanged(engine::GameObject& object, bool active)
{
    if (object.ActiveSelf() != active)
        object.SetActive(active);
}

void MenuWidget::SetEnabledIfChanged(engine::Component& component, bool enabled)
{
    if (component.Enabled() != enabled)
        component.SetEnabled(enabled);
}

void MenuWidget::SetChildrenActive(engine::GameObject& object, bool active)
{
    for (const auto& child : object.Children())
        SetActiveIfChanged(*child, active);
}

} // namespace game
