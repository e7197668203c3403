#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/mission/GameState.h"

namespace game
{

/// A self-contained play/game-over holder with its own point counter, driven by taps; a tap within half
/// a second of a game over is ignored.
class GameLogic : public engine::ComponentOf<GameLogic>
{
public:
    GameLogic() { s_Instance = this; }
    GameLogic(const GameLogic& other) : ComponentOf(other) { s_Instance = this; }

    /// The most recently constructed holder, or nullptr once it is gone.
    static GameLogic* Instance() { return s_Instance.Get(); }

    engine::Event<> OnPointsChanged;
    engine::Event<> OnGameOver;
    engine::Event<> OnNewGame;
    engine::Event<> OnPointScored;
    /// Nothing reads it yet.
    engine::Ref<engine::GameObject> PlayerLocation;

    GameState CurrentState() const { return m_CurrentState; }
    int Points() const { return m_Points; }

    void NewGame();
    void ReportGameOver();
    void ReportPointScored();

protected:
    void OnFirstFrame() override;

private:
    void ProcessInputJustPressed(float frameTime, bool leftHalf);
    engine::Routine RemoveInputLock();

    static inline engine::Ref<GameLogic> s_Instance;

    GameState m_CurrentState = GameState::Play;
    int m_NewPressLock = 0;
    int m_Points = 1;
};

} // namespace game
