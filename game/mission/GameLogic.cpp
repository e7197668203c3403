#include "game/mission/GameLogic.h"

#include "engine/runtime/Engine.h"
#include "game/lander/InputHandler.h"
#include "game/mission/LevelManager.h"

namespace game
{

void GameLogic::OnFirstFrame()
{
    NewGame();
    if (InputHandler* input = InputHandler::Instance())
        input->OnInputJustPressed.Subscribe(
            [self = engine::Ref<GameLogic>(this)](float frameTime, bool leftHalf)
            {
                if (GameLogic* logic = self.Get())
                    logic->ProcessInputJustPressed(frameTime, leftHalf);
            });
}

void GameLogic::NewGame()
{
    m_Points = 1;
    OnPointsChanged.Invoke();
    m_CurrentState = GameState::Play;
    OnNewGame.Invoke();
    if (const LevelManager* levels = LevelManager::Instance())
        GetEngine().GetTime().SetTimeScale(levels->TimeScaleForGameplay());
}

void GameLogic::ReportGameOver()
{
    OnGameOver.Invoke();
    GetEngine().GetTime().SetTimeScale(0.0f);
    m_CurrentState = GameState::GameOver;
    m_NewPressLock += 1;
    StartRoutine(RemoveInputLock());
}

engine::Routine GameLogic::RemoveInputLock()
{
    co_await engine::WaitForRealSeconds(0.5);
    m_NewPressLock -= 1;
}

void GameLogic::ProcessInputJustPressed(float, bool)
{
    if (m_NewPressLock <= 0 && m_CurrentState == GameState::GameOver)
        NewGame();
}

void GameLogic::ReportPointScored()
{
    m_Points += 1;
    OnPointsChanged.Invoke();
    OnPointScored.Invoke();
}

} // namespace game
