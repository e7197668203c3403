#include "game/world/SpriteRendererWalk.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

#include <cctype>

namespace game
{
namespace
{
void Collect(const engine::GameObject& object, std::vector<engine::SpriteRenderer*>& found)
{
    for (engine::SpriteRenderer* renderer : object.GetComponents<engine::SpriteRenderer>())
        found.push_back(renderer);
    for (const auto& child : object.Children())
        Collect(*child, found);
}
} // namespace

std::vector<engine::SpriteRenderer*> SpriteRenderersInHierarchy(const engine::GameObject& root)
{
    std::vector<engine::SpriteRenderer*> found;
    Collect(root, found);
    return found;
}

bool NameMatchesLowercasePrefix(std::string_view name, std::string_view lowercasePrefix)
{
    if (name.size() < lowercasePrefix.size())
        return false;
    for (std::size_t i = 0; i < lowercasePrefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) !=
            static_cast<unsigned char>(lowercasePrefix[i]))
            return false;
    return true;
}

} // namespace game
