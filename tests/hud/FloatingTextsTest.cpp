// The floating award texts through the real main scene: the near-miss award that the text grants when it
// first shows, its cancellation, and the texts' life on real time.
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/FloatingText.h"
#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"
#include "support/GameWorld.h"
#include "support/SceneSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using game::LanderController;
using support::GameWorld;

class FloatingTextsTest : public testing::Test
{
protected:
    FloatingTextsTest() : m_World(Options()) { m_World.StartPlayOn(0); }

    static GameWorld::Options Options()
    {
        std::vector<game::LevelSettings> levels = support::MakeLevels(7);
        levels[6].MannedDescription = "Flyby";
        return GameWorld::Options().WithLevels(levels);
    }

    LanderController& Lander() { return *LanderController::Instance(); }
    game::LevelManager& Levels() { return m_World.Levels(); }
    engine::GameObject& Frame()
    {
        return *support::FindDescendant(*m_World.Engine().Find("HudCanvas"), "AwardTexts");
    }

    /// The live copies of a template under the award frame.
    std::vector<engine::GameObject*> Copies(const std::string& name)
    {
        std::vector<engine::GameObject*> found;
        for (const auto& child : Frame().Children())
            if (child->Name() == name && !child->IsPendingRemoval())
                found.push_back(child.get());
        return found;
    }

    /// Runs frames and gives the frame (from 1) whose points rose by the near-miss award, 0 if none did. Time
    /// points add at most one a frame, so a rise of 50 or more is the award.
    int FrameOfAward(int frames)
    {
        for (int frame = 1; frame <= frames; ++frame)
        {
            const int before = Levels().TotalPoints;
            m_World.Runner().Step();
            if (Levels().TotalPoints - before >= 50)
                return frame;
        }
        return 0;
    }

    GameWorld m_World;
};

TEST(FloatingTextOpacityTest, HiddenThenFadingLinearly)
{
    using game::FloatingText::Opacity;
    EXPECT_EQ(Opacity(1.25f, 0.9f), 0.0f) << "hidden at the start";
    EXPECT_EQ(Opacity(0.91f, 0.9f), 0.0f);
    EXPECT_FLOAT_EQ(Opacity(0.9f, 0.9f), 1.0f) << "full as it shows";
    EXPECT_FLOAT_EQ(Opacity(0.45f, 0.9f), 0.5f);
    EXPECT_EQ(Opacity(-0.2f, 0.9f), 0.0f) << "never below 0";
    EXPECT_EQ(Opacity(0.0f, 0.0f), 0.0f) << "a fade of no length shows nothing";
}

TEST_F(FloatingTextsTest, NearMissAwardIsAddedWhenTheTextShows)
{
    Lander().ReportSoCloseAction({5.0f, 100.0f, 0.0f});
    // 0.35 s of hidden life at 60 frames a second: the 21st frame, give or take rounding.
    const int frame = FrameOfAward(40);
    EXPECT_GE(frame, 20);
    EXPECT_LE(frame, 22);
    ASSERT_EQ(Copies("SoCloseText").size(), 1u);
    const engine::Text& text = *Copies("SoCloseText").front()->GetComponent<engine::Text>();
    EXPECT_GT(text.GetColor().a, 0.9f) << "shown at nearly full strength";
    EXPECT_EQ(FrameOfAward(60), 0) << "granted once";
    EXPECT_TRUE(Copies("SoCloseText").empty()) << "removed itself after 1.25 s";
}

TEST_F(FloatingTextsTest, ACrashBeforeTheTextShowsCancelsTheAwardAndTheText)
{
    Lander().ReportSoCloseAction({5.0f, 100.0f, 0.0f});
    m_World.Runner().RunFrames(10);
    Lander().ReportDeadlyCollision();
    const int pointsAfterCrash = Levels().TotalPoints;
    for (int frame = 0; frame < 30; ++frame)
    {
        m_World.Runner().Step();
        for (engine::GameObject* copy : Copies("SoCloseText"))
            EXPECT_EQ(copy->GetComponent<engine::Text>()->GetColor().a, 0.0f) << "never seen";
    }
    EXPECT_EQ(Levels().TotalPoints, pointsAfterCrash);
    EXPECT_TRUE(Copies("SoCloseText").empty()) << "removed as soon as the award is cancelled";
}

TEST_F(FloatingTextsTest, TheExplosionAfterARockCancelsTheAward)
{
    engine::GameObject& rock = m_World.Engine().CreateObject("TestRock");
    Lander().ReportRockDestruction(rock);
    ASSERT_TRUE(Lander().InExplosionAfterBoost());
    Lander().ReportSoCloseAction({5.0f, 100.0f, 0.0f});
    EXPECT_EQ(FrameOfAward(40), 0);
    EXPECT_TRUE(Copies("SoCloseText").empty());
    ASSERT_EQ(Copies("BoostText").size(), 1u) << "the rock's own text still runs";
    EXPECT_EQ(Copies("BoostText").front()->GetComponent<engine::Text>()->GetText(), "+200");
}

TEST_F(FloatingTextsTest, ALandingBeforeTheTextShowsKeepsTheAward)
{
    Lander().ReportSoCloseAction({5.0f, 100.0f, 0.0f});
    m_World.Runner().RunFrames(5);
    Lander().ReportLandingSuccess();
    EXPECT_GT(FrameOfAward(40), 0) << "only a crash or the explosion cancels it";
}

TEST_F(FloatingTextsTest, OneLongFrameDecidesTheAwardAndRemovesTheText)
{
    Lander().ReportSoCloseAction({5.0f, 100.0f, 0.0f});
    m_World.Runner().Step();
    const engine::Ref<engine::GameObject> copy(Copies("SoCloseText").front());
    const int before = Levels().TotalPoints;
    m_World.Engine().RunFrame(2.0);
    EXPECT_GE(Levels().TotalPoints - before, 50) << "still granted in that frame";
    EXPECT_FALSE(copy) << "and removed in the same frame";
}

TEST_F(FloatingTextsTest, TextsKeepTheirPaceWhileTheGameIsFrozen)
{
    Lander().ReportBonusPointsGained({0.0f, 90.0f, 0.0f});
    ASSERT_EQ(Copies("BonusPointsText").size(), 1u);
    // The menu holds the game at time scale 0.
    Levels().IsShowingMenu = true;
    m_World.Runner().RunFor(1.0);
    EXPECT_EQ(m_World.Engine().GetTime().TimeScale(), 0.0f);
    ASSERT_EQ(Copies("BonusPointsText").size(), 1u);
    m_World.Runner().RunFor(0.3);
    EXPECT_TRUE(Copies("BonusPointsText").empty()) << "gone 1.25 s of real time after the bonus";
}

TEST_F(FloatingTextsTest, NearMissesStandAtOneHorizontalPlaceEachAtItsObstaclesHeight)
{
    Lander().ReportSoCloseAction({-6.0f, Lander().Owner().GetTransform().Position().y - 4.0f, 0.0f});
    Lander().ReportSoCloseAction({6.0f, Lander().Owner().GetTransform().Position().y + 4.0f, 0.0f});
    m_World.Runner().RunFrames(2);
    const std::vector<engine::GameObject*> texts = Copies("SoCloseText");
    ASSERT_EQ(texts.size(), 2u);
    const engine::Vec2 lower = texts[0]->GetComponent<engine::RectTransform>()->AnchoredPosition;
    const engine::Vec2 upper = texts[1]->GetComponent<engine::RectTransform>()->AnchoredPosition;
    EXPECT_FLOAT_EQ(lower.x, 160.0f);
    EXPECT_FLOAT_EQ(upper.x, 160.0f);
    EXPECT_LT(lower.y, upper.y);
}

// A near miss high on the screen rises with its obstacle only up to the free-fall readout, never into it.
TEST_F(FloatingTextsTest, ANearMissTextStaysClearOfTheFreeFallReadout)
{
    const float landerHeight = Lander().Owner().GetTransform().Position().y;
    for (const float above : {2.0f, 8.0f, 30.0f})
        Lander().ReportSoCloseAction({5.0f, landerHeight + above, 0.0f});
    m_World.Runner().RunFrames(30);
    const engine::GameObject& freeFall =
        *support::FindDescendant(*m_World.Engine().Find("HudCanvas"), "FreeFall");
    const engine::UiRect& readout = freeFall.GetComponent<engine::RectTransform>()->ScreenRect();
    const std::vector<engine::GameObject*> texts = Copies("SoCloseText");
    ASSERT_EQ(texts.size(), 3u);
    for (const engine::GameObject* text : texts)
    {
        const engine::UiRect& rect = text->GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_LE(rect.y + rect.height, readout.y + 0.5f) << "a near-miss text reaches into the readout";
    }
}

struct LandingTextCase
{
    int levelIndex;
    std::string shown;
};

class LandingTextTest : public FloatingTextsTest, public testing::WithParamInterface<LandingTextCase>
{
};

TEST_P(LandingTextTest, ShowsTheLandingAward)
{
    m_World.StartPlayOn(GetParam().levelIndex);
    Lander().OnGoodLanding.Invoke();
    ASSERT_EQ(Copies("GoodLandingText").size(), 1u);
    EXPECT_EQ(Copies("GoodLandingText").front()->GetComponent<engine::Text>()->GetText(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Levels, LandingTextTest,
                         testing::Values(LandingTextCase{0, "LANDING\n+1000"},
                                         LandingTextCase{6, "FLYBY\n+7000"}));

} // namespace
