// The pause button in flight and its panel, clicked where they are drawn.
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"
#include "support/GameWorld.h"
#include "support/SceneSearch.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class FlightPauseTest : public testing::Test
{
protected:
    FlightPauseTest()
    {
        m_World.Engine().Input().SetScreenSize(1080, 1920);
        m_World.StartPlayOn(0);
        m_World.Runner().RunFor(0.5);
    }

    game::LevelManager& Levels() { return m_World.Levels(); }
    float LanderHeight() { return game::LanderController::Instance()->Owner().GetTransform().Position().y; }

    /// Clicks the middle of the named button of the pause layer, as it was last laid out.
    void Click(const std::string& label)
    {
        engine::GameObject* object = support::FindDescendant(*m_World.Engine().Find("PauseCanvas"), label);
        ASSERT_NE(object, nullptr) << label;
        ASSERT_TRUE(object->ActiveInHierarchy()) << label << " is not shown";
        const engine::UiRect& rect = object->GetComponent<engine::RectTransform>()->ScreenRect();
        engine::InputState& input = m_World.Engine().Input();
        input.SetMousePosition({rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f});
        input.SetMouseButton(true);
        m_World.Runner().Step();
        input.SetMouseButton(false);
        m_World.Runner().Step();
    }

    support::GameWorld m_World;
};

TEST_F(FlightPauseTest, ThePauseButtonHoldsTheFlightUntilResumed)
{
    Click("II");
    ASSERT_TRUE(Levels().FlightPaused());
    const float height = LanderHeight();
    const int points = Levels().TotalPoints;
    m_World.Runner().RunFor(2.0);
    EXPECT_EQ(LanderHeight(), height) << "the lander stands still";
    EXPECT_EQ(Levels().TotalPoints, points) << "no time points while paused";
    EXPECT_EQ(m_World.Engine().GetTime().TimeScale(), 0.0f);

    Click("RESUME");
    EXPECT_FALSE(Levels().FlightPaused());
    m_World.Runner().RunFor(0.5);
    EXPECT_LT(LanderHeight(), height) << "the fall goes on";
}

// A finger on the pause button presses the button, not the engine; one anywhere else fires the engine.
TEST_F(FlightPauseTest, AFingerOnThePauseButtonDoesNotFireTheEngine)
{
    engine::GameObject& pause = *support::FindDescendant(*m_World.Engine().Find("PauseCanvas"), "II");
    const engine::UiRect& rect = pause.GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Vec2 onButton{rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
    const engine::Vec2 elsewhere{540.0f, 960.0f};
    engine::InputState& input = m_World.Engine().Input();
    const game::LanderController& lander = *game::LanderController::Instance();
    for (const auto& [where, fires] : {std::pair{onButton, false}, std::pair{elsewhere, true}})
    {
        input.SetTouches({engine::Touch{1, where, engine::Touch::Phase::Began}});
        m_World.Runner().Step();
        input.SetTouches({engine::Touch{1, where, engine::Touch::Phase::Stationary}});
        m_World.Runner().RunFrames(2);
        EXPECT_EQ(lander.IsThrusting, fires) << "a finger held at " << where.x << ", " << where.y;
        input.SetTouches({});
        m_World.Runner().RunFrames(2);
    }
}

TEST_F(FlightPauseTest, BackToMenuGivesUpTheAttemptWithoutCountingIt)
{
    Click("II");
    m_World.Runner().RunFrames(2);
    Click("BACK TO MENU");
    m_World.Runner().RunFrames(3);
    EXPECT_TRUE(Levels().IsShowingMenu);
    EXPECT_FALSE(Levels().FlightPaused());
    EXPECT_EQ(Levels().RetriesAfterLastSuccess(), 0) << "leaving is not a failed attempt";
    EXPECT_EQ(Levels().CurrentLevelIndex(), 0);
}

TEST_F(FlightPauseTest, NoPauseOnceTheAttemptIsOverAndTheBackKeyStillQuits)
{
    game::LanderController::Instance()->ReportDeadlyCollision();
    Levels().PauseFlight(true);
    EXPECT_FALSE(Levels().FlightPaused()) << "a crash is not paused";

    m_World.Engine().Input().SetKeyHeld(engine::Key::Escape, true);
    m_World.Runner().Step();
    EXPECT_TRUE(m_World.Engine().QuitRequested());
}

} // namespace
