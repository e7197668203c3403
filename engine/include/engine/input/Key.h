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
    Enter,
    /// Move the UI focus to the previous and the next button.
    Up,
    Down,
    Tab
};

/// How many keys there are; keep it equal to the last Key plus one when adding keys.
inline constexpr std::size_t KeyCount = static_cast<std::size_t>(Key::Tab) + 1;

} // namespace engine
