#pragma once

#include <string_view>
#include <vector>

namespace engine
{
class GameObject;
class SpriteRenderer;
} // namespace engine

namespace game
{

/// Every sprite renderer on the object and its descendants, inactive ones included, in hierarchy order.
std::vector<engine::SpriteRenderer*> SpriteRenderersInHierarchy(const engine::GameObject& root);

/// Whether an object's name passes a lower-case prefix filter; an empty filter passes every name.
bool NameMatchesLowercasePrefix(std::string_view name, std::string_view lowercasePrefix);

} // namespace game
