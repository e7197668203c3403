#pragma once

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

#include <string>
#include <vector>

namespace game
{

/// An authoring tool for obstacle art: swaps the pictures of the sprites under its object for random
/// ones from a list and rebuilds their outline shapes. Run by the scene builders, never per frame.
class SpriteMeshReplacer : public engine::ComponentOf<SpriteMeshReplacer>
{
public:
    /// Replacement pictures, one chosen at random per sprite.
    std::vector<engine::Sprite> SpritesToUse;
    /// The same pictures at base density, in the same order: outlines are traced from these so that
    /// physics never depends on the screen. Empty: the shown pictures are traced.
    std::vector<engine::Sprite> OutlinesToUse;
    /// Only sprites whose object name, lower-cased, starts with this are changed; empty changes all.
    std::string NameFilterLowercasePrefix;
    /// Shrink an object whose new picture is smaller, by the smaller of the two size ratios.
    bool DecreaseScaleToFit = false;

    void ReplaceSprites();
};

} // namespace game
