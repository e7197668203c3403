#pragma once

#include "engine/core/GameObject.h"

#include <functional>
#include <string_view>

namespace support
{

/// Every object at or below `root`, active or not, parent before child.
inline void ForEachDescendant(engine::GameObject& root, const std::function<void(engine::GameObject&)>& visit)
{
    visit(root);
    for (const auto& child : root.Children())
        ForEachDescendant(*child, visit);
}

/// The first object of that name at or below `root`, active or not; nullptr when there is none.
inline engine::GameObject* FindDescendant(engine::GameObject& root, std::string_view name)
{
    engine::GameObject* found = nullptr;
    ForEachDescendant(root,
                      [&](engine::GameObject& object)
                      {
                          if (!found && object.Name() == name)
                              found = &object;
                      });
    return found;
}

} // namespace support
