// A new player who accepts the retry proposal with no ad server: the house advert plays on its own
// screen, and only its close after the end continues the attempt.
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/lander/LanderController.h"
#include "game/mission/EventDirector.h"
#include "game/mission/LevelManager.h"
#include "game/services/AudioManager.h"
#include "game/services/ads/AdScreen.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using game::LanderController;
using game::LevelManager;
using support::GameWorld;

class HouseAdvertRetryTest : public testing::Test
{
protected:
    HouseAdvertRetryTest()
        : m_World(GameWorld::Options()
                      .WithLevels(std::vector<game::LevelSettings>(2, support::MakeLevel("Moon", 500.0f)))
                      .WithTuning({{"rewardedads_min_percentage", "10"}})
                      .WithHouseAdverts())
    {
    }

    // Plays the second level (proposals are offered from there on) and crashes at 200.
    void CrashOnTheSecondLevel()
    {
        m_World.LoadMainScene();
        m_World.Levels().SwitchToNextLevel();
        m_World.LoadMainScene();
        m_World.Levels().RestartCurrentLevel();
        m_World.LoadMainScene();
        LanderController& lander = *LanderController::Instance();
        lander.Owner().GetTransform().SetPosition({0.0f, 200.0f, 0.0f});
        lander.Owner().GetComponent<engine::Rigidbody>()->SetVelocity({});
        lander.ReportDeadlyCollision();
        m_World.Runner().RunFor(0.3);
        ASSERT_TRUE(m_World.Levels().ShowRestartProposal());
    }

    game::AdScreen* Screen() { return m_World.Engine().FindComponent<game::AdScreen>(); }
    void Accept() { m_World.Engine().FindComponent<game::EventDirector>()->StartShowingRewardedVideo(); }

    GameWorld m_World;
};

TEST_F(HouseAdvertRetryTest, TheHouseAdvertPlaysAndItsCloseContinuesTheAttempt)
{
    CrashOnTheSecondLevel();
    Accept();
    m_World.Runner().RunFor(0.1);
    ASSERT_TRUE(Screen()) << "the advert is on screen";
    const engine::GameObject* creative = m_World.Engine().Find("Creative");
    ASSERT_TRUE(creative);
    const std::weak_ptr<const engine::Image> poster = creative->GetComponent<engine::UiImage>()->Sprite();
    ASSERT_FALSE(poster.expired());
    EXPECT_EQ(poster.lock()->width, 720);
    EXPECT_EQ(poster.lock()->height, 1280);

    // The countdown runs in real time, also once the slowdown has brought the game to a stop.
    m_World.Runner().RunFor(10.0);
    ASSERT_TRUE(Screen()->CanClose());
    EXPECT_TRUE(m_World.Levels().ShowRestartProposal()) << "nothing continues before the close";
    m_World.Engine().Find("CloseButton")->GetComponent<engine::Button>()->Click();
    m_World.Runner().Step();
    m_World.Runner().Step();

    EXPECT_FALSE(Screen());
    EXPECT_TRUE(poster.expired()) << "the decoded poster goes with its screen";
    EXPECT_TRUE(m_World.Levels().LevelWasStartedAfterRewardedAd());
    EXPECT_NEAR(LanderController::Instance()->Owner().GetTransform().Position().y, 200.0f, 0.5f);
}

TEST_F(HouseAdvertRetryTest, AnAdvertLeftBeforeItsEndKeepsTheProposal)
{
    CrashOnTheSecondLevel();
    Accept();
    m_World.Runner().RunFor(3.0);
    ASSERT_TRUE(Screen());
    Screen()->Dismiss();
    m_World.Runner().RunFor(0.2);
    EXPECT_FALSE(Screen());
    EXPECT_TRUE(m_World.Levels().ShowRestartProposal());
    EXPECT_FALSE(m_World.Levels().LevelWasStartedAfterRewardedAd());
}

} // namespace
