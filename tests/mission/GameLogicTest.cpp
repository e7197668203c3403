#include "mission/GameLogic.h"

#include "support/GameWorld.h"

#include <gtest/gtest.h>

namespace
{
using game::GameLogic;
using game::GameState;
using support::GameWorld;

class GameLogicTest : public testing::Test
{
protected:
    GameLogicTest()
    {
        m_World.LoadMainScene();
        m_Logic = m_World.Engine().FindComponent<GameLogic>();
    }

    /// A mouse click of one frame, and the frame after it.
    void Tap()
    {
        m_World.Engine().Input().SetMouseButton(true);
        m_World.Runner().Step();
        m_World.Engine().Input().SetMouseButton(false);
        m_World.Runner().Step();
    }

    GameWorld m_World;
    engine::Ref<GameLogic> m_Logic;
};

TEST_F(GameLogicTest, ATapStartsANewGameOnlyHalfASecondAfterTheGameOver)
{
    ASSERT_TRUE(m_Logic);
    EXPECT_EQ(m_Logic->CurrentState(), GameState::Play);
    m_Logic->ReportPointScored();
    m_Logic->ReportPointScored();
    ASSERT_EQ(m_Logic->Points(), 3);
    int newGames = 0;
    m_Logic->OnNewGame.Subscribe([&newGames] { ++newGames; });

    m_Logic->ReportGameOver();
    m_World.Runner().RunFor(0.3);
    Tap();
    EXPECT_EQ(m_Logic->CurrentState(), GameState::GameOver) << "a tap within half a second is ignored";
    EXPECT_EQ(newGames, 0);

    m_World.Runner().RunFor(0.3);
    Tap();
    EXPECT_EQ(m_Logic->CurrentState(), GameState::Play);
    EXPECT_EQ(m_Logic->Points(), 1);
    EXPECT_EQ(newGames, 1);

    Tap();
    EXPECT_EQ(newGames, 1) << "a tap during play starts nothing";
}

TEST_F(GameLogicTest, TwoQuickGameOversNeedBothLocksReleased)
{
    ASSERT_TRUE(m_Logic);
    m_Logic->ReportGameOver();
    m_World.Runner().RunFor(0.3);
    m_Logic->ReportGameOver();
    m_World.Runner().RunFor(0.3);
    Tap();
    EXPECT_EQ(m_Logic->CurrentState(), GameState::GameOver) << "the second lock still holds";

    m_World.Runner().RunFor(0.3);
    Tap();
    EXPECT_EQ(m_Logic->CurrentState(), GameState::Play);
}

} // namespace
