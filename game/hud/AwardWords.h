#pragma once

#include <string_view>

namespace game
{

/// The words of the composed award texts ("Free Fall", "LANDING", "FLYBY"), which a translator on the
/// text cannot match once the points stand beside them.
namespace AwardWords
{
/// The word in the player's language, or as given while no translations are loaded.
std::string_view Translated(std::string_view word);
} // namespace AwardWords

} // namespace game
