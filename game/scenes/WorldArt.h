#pragma once

#include "engine/render/Image.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace game
{

/// The pictures of the level world, by name ("Moon_Rock_A", "Mars_DustCloud", ...). A PNG of that name in
/// the assets' "world/art" folder wins; without one the picture is drawn in code from the name's recipe,
/// in the body's colours. Pictures are made once per name and shared. An unknown name gives a small
/// caution-amber marker and a warning, so that a typo shows on screen instead of leaving a hole.
std::shared_ptr<const engine::Image> WorldPicture(const std::filesystem::path& assetsRoot,
                                                  std::string_view name);

/// Whether the name has a recipe of its own.
bool HasWorldPictureRecipe(std::string_view name);

} // namespace game
