#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace game
{

/// An authoring tool for obstacles: puts a solid model under every sprite below its object that has
/// none yet, with a convex trigger shape from the model's mesh (the obstacle's exact collider). Run by
/// the scene builders, never per frame.
class SpriteMeshTo3D : public engine::ComponentOf<SpriteMeshTo3D>
{
public:
    /// Model templates, one copied at random per sprite; each root carries a mesh renderer.
    std::vector<engine::Ref<engine::GameObject>> ModelsToUse;
    /// Only sprites whose object name, lower-cased, starts with this get a model; empty means all.
    std::string NameFilterLowercasePrefix;

    void AddModelsToSprites();
};

} // namespace game
