#pragma once

#include "game/scenes/GameContent.h"

#include <memory>

namespace engine
{
class Engine;
class GameObject;
} // namespace engine

namespace game
{

/// Registers the main scene: the managers (of which only the first copies survive) and the level
/// world, created afresh at every load as a scene file would be.
void RegisterMainScene(engine::Engine& engine, const std::shared_ptr<const GameContent>& content);

/// Creates the main scene's objects; used by the registered builder.
void BuildMainScene(engine::Engine& engine, const GameContent& content);

/// Shows a text of the advert screen in the player's language, as the scene's own texts are.
void TranslateAdvertText(engine::GameObject& text);

} // namespace game
