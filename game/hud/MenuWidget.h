#pragma once

#include "engine/core/Component.h"

namespace engine
{
class GameObject;
}

namespace game
{
class LevelManager;
struct LevelSettings;

/// A small component that shows or hides its own object, its children or one UI element by one flag of
/// the level manager or one property of the current level. There is no menu controller: each widget
/// decides by itself, on its first frame or every frame.
class MenuWidget : public engine::Component
{
protected:
    /// The level manager the rules read, or nullptr outside a game.
    static const LevelManager* Levels();
    /// The level in the scene, or nullptr when there is no level list.
    static const LevelSettings* CurrentLevel();
    /// Switches an object only when it is not already so, so a rule evaluated every frame costs nothing
    /// while its flag stands still.
    static void SetActiveIfChanged(engine::GameObject& object, bool active);
    static void SetEnabledIfChanged(engine::Component& component, bool enabled);
    /// Every direct child of the object active or not.
    static void SetChildrenActive(engine::GameObject& object, bool active);
};

} // namespace game
