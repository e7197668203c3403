#pragma once

namespace game
{

/// State of the small play/game-over holder.
enum class GameState : int
{
    Play = 0,
    GameOver = 1,
};

} // namespace game
