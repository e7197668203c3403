#pragma once

#include <string>
#include <string_view>

namespace game
{

/// The text with every byte outside printable ASCII written as \xHH, so that echoing a user's input in a
/// message cannot move the cursor, recolour the terminal or hide what follows.
std::string PrintableText(std::string_view text);

} // namespace game
