#pragma once

#include <functional>

namespace engine
{
class GameObject;
}

namespace game
{

/// Shows a text object of the advert screen in the player's language. The scene that hosts the adverts
/// supplies it, since translation sits above the services; none leaves the texts in English.
using AdTextTranslation = std::function<void(engine::GameObject& text)>;

} // namespace game
