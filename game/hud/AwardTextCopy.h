#pragma once

#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"

namespace game
{

/// Copies a floating text's template under the manager, initialises its text component and only then
/// switches the copy on, since a template may be stored inactive. A missing template spawns nothing.
template <class TextComponent, class Initialize>
void SpawnAwardText(engine::GameObject& manager, const engine::GameObject* textTemplate,
                    Initialize&& initialize)
{
    if (!textTemplate)
        return;
    engine::GameObject& copy = manager.GetEngine().Instantiate(*textTemplate, &manager);
    if (TextComponent* text = copy.GetComponent<TextComponent>())
        initialize(*text);
    copy.SetActive(true);
}

} // namespace game
