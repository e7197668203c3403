// The free-fall badge's fades, on real time, against free falls of different lengths.
#include "game/camera/FreeFallSpriteEnabler.h"

#include "EffectsScene.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace
{
using support::EffectsScene;

void AddBadge(engine::Engine& engine)
{
    engine::GameObject& badge = engine.CreateObject("Badge");
    badge.AddComponent<engine::SpriteRenderer>();
    badge.AddComponent<game::FreeFallSpriteEnabler>();
}

class FreeFallSpriteEnablerTest : public testing::TestWithParam<bool>
{
protected:
    FreeFallSpriteEnablerTest() : m_Scene({.build = AddBadge})
    {
        m_Scene.SetFreefall(false);
        // The fades run on real time: a game stood still must not hold them.
        if (GetParam())
            m_Scene.Freeze();
    }

    void Fall(bool freefall, int frames)
    {
        m_Scene.SetFreefall(freefall);
        m_Scene.Frames(frames);
    }
    bool Shown() { return Badge().Enabled(); }
    float Alpha() { return Badge().Color.a; }
    engine::SpriteRenderer& Badge() { return m_Scene.Find<engine::SpriteRenderer>(); }

    EffectsScene m_Scene;
};

TEST_P(FreeFallSpriteEnablerTest, HiddenUntilAFreeFall)
{
    Fall(false, 50);
    EXPECT_FALSE(Shown());
}

TEST_P(FreeFallSpriteEnablerTest, AHalfSecondFreeFallShowsHalfTheBadgeThenHoldsAndFades)
{
    Fall(true, 25);
    ASSERT_TRUE(Shown());
    EXPECT_NEAR(Alpha(), 0.5f, 0.03f);

    // The fade-out starts from full and only goes under the fade-in's half after half a second.
    Fall(false, 20);
    EXPECT_TRUE(Shown());
    EXPECT_NEAR(Alpha(), 0.5f, 0.03f);
    Fall(false, 17);
    EXPECT_NEAR(Alpha(), 0.26f, 0.03f);
    Fall(false, 12);
    EXPECT_TRUE(Shown());
    EXPECT_LT(Alpha(), 0.05f);
    Fall(false, 2);
    EXPECT_FALSE(Shown());
}

TEST_P(FreeFallSpriteEnablerTest, ALongFreeFallShowsTheWholeBadgeUntilItEnds)
{
    Fall(true, 60);
    EXPECT_EQ(Alpha(), 1.0f);
    Fall(true, 100);
    EXPECT_EQ(Alpha(), 1.0f);
    Fall(false, 25);
    EXPECT_NEAR(Alpha(), 0.5f, 0.03f);
}

TEST_P(FreeFallSpriteEnablerTest, AFreeFallResumedDuringTheFadeOutGoesBackToWhereTheFadeInStood)
{
    Fall(true, 60);
    Fall(false, 10);
    ASSERT_LT(Alpha(), 0.9f);
    Fall(true, 1);
    EXPECT_EQ(Alpha(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Clocks, FreeFallSpriteEnablerTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& clock)
                         { return clock.param ? "GameStoodStill" : "InPlay"; });

} // namespace
