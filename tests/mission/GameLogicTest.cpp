/*
 * Runs GameLogic through play, game over and new game by simulated mouse clicks. The fixture puts
 * it and an InputHandler on one object in a small scene, and the tests report points and game
 * overs directly, then tap and read the state. Time passes only through the runner, so the moment
 * of a tap relative to the half-second lock is known.
 */
#include "game/mission/GameLogic.h"

#include "game/lander/InputHandler.h"
#include "support/HeadlessRunner.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace
{
using game::GameLogic;
using game::GameState;

/// The game-state holder with the input handler that drives it, alone in a scene.
class GameLogicTest : public testing::Test
{
protected:
    GameLogicTest()
    {
        m_Test.Engine().RegisterScene(0, "Game",
                                      [](engine::Engine& engine)
                                      {
                                          engine::GameObject& object = engine.CreateObject("EventSystem");
                                          object.AddComponent<game::InputHandler>();
                                          object.AddComponent<GameLogic>();
                                      });
        // The load completes during the step, so the component can be looked up only after it.
        m_Test.Engine().LoadSceneAsync(0);
        m_Runner.Step();
        m_Logic = m_Test.Engine().FindComponent<GameLogic>();
    }

    /// A mouse click of one frame, and the frame after it.
    void Tap()
    {
        // The release needs a frame of its own; without it a following tap would look like a
        // button still held.
        m_Test.Engine().Input().SetMouseButton(true);
        m_Runner.Step();
        m_Test.Engine().Input().SetMouseButton(false);
        m_Runner.Step();
    }
    void RunFor(double seconds) { m_Runner.RunFor(seconds); }

    support::TestEngine m_Test;
    // Built from m_Test's engine, so it has to be declared after m_Test.
    engine::HeadlessRunner m_Runner{m_Test.Engine()};
    engine::Ref<GameLogic> m_Logic;
};

TEST_F(GameLogicTest, ATapStartsANewGameOnlyHalfASecondAfterTheGameOver)
{
    ASSERT_TRUE(m_Logic);
    EXPECT_EQ(m_Logic->CurrentState(), GameState::Play);
    m_Logic->ReportPointScored();
    m_Logic->ReportPointScored();
    // Counting starts at 1, so two scored points make 3, and the new game later returns to 1.
    ASSERT_EQ(m_Logic->Points(), 3);
    int newGames = 0;
    m_Logic->OnNewGame.Subscribe([&newGames] { ++newGames; });

    m_Logic->ReportGameOver();
    RunFor(0.3);
    Tap();
    EXPECT_EQ(m_Logic->CurrentState(), GameState::GameOver) << "a tap within half a second is ignored";
    EXPECT_EQ(newGames, 0);

    RunFor(0.3);
    Tap();
    EXPECT_EQ(m_Logic->CurrentState(), GameState::Play);
    EXPECT_EQ(m_Logic->Points(), 1);
    EXPECT_EQ(newGames, 1);

    Tap();
    EXPECT_EQ(newGames, 1) << "a tap during play starts nothing";
}

// The locks last from 0 to 0.5 s and from 0.3 to 0.8 s. The tap after 0.6 s meets the second one,
// and the tap after 0.9 s meets none.
TEST_F(GameLogicTest, TwoQuickGameOversNeedBothLocksReleased)
{
    ASSERT_TRUE(m_Logic);
    m_Logic->ReportGameOver();
    RunFor(0.3);
    m_Logic->ReportGameOver();
    RunFor(0.3);
    Tap();
    EXPECT_EQ(m_Logic->CurrentState(), GameState::GameOver) << "the second lock still holds";

    RunFor(0.3);
    Tap();
    EXPECT_EQ(m_Logic->CurrentState(), GameState::Play);
}

} // namespace
