#pragma once

#include <cstddef>

namespace engine
{

/// A keyboard key the game reads. Escape doubles as the device's back key.
enum class Key
{
    Space,
    Left,
    Right,
    Escape,
    /// Presses the focused UI button.
    Enter
};

/// How many keys there are; keep it equal to the last Key plus one when adding keys.
inline constexpr std::size_t KeyCount = static_cast<std::size_t>(Key::Enter) + 1;

} // namespace engine
