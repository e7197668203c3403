// The landing frame's fade-in during the approach, only on levels with a manual landing phase.
#include "game/camera/FadeInForLanding.h"

#include "EffectsScene.h"
#include "engine/ui/UiImage.h"

#include <gtest/gtest.h>

namespace
{
using support::EffectsScene;

std::function<void(engine::Engine&)> FadeImage(float maxAlpha)
{
    return [maxAlpha](engine::Engine& engine)
    {
        engine::GameObject& image = engine.CreateObject("Fade");
        image.AddComponent<engine::UiImage>().SetColor({0.1f, 0.2f, 0.3f, 1.0f});
        image.AddComponent<game::FadeInForLanding>().MaxAlpha = maxAlpha;
    };
}

float Alpha(EffectsScene& scene)
{
    return scene.Find<engine::UiImage>().GetColor().a;
}

TEST(FadeInForLandingTest, ClearOutsideTheApproachOfAManualLanding)
{
    struct Case
    {
        bool manualLanding;
        bool approaching;
        float alphaAfterHalfASecond;
    };
    for (const Case& c : {Case{true, true, 0.5f}, Case{false, true, 0.0f}, Case{true, false, 0.0f}})
    {
        SCOPED_TRACE(testing::Message()
                     << "manual landing " << c.manualLanding << ", approach " << c.approaching);
        EffectsScene scene({.manualLanding = c.manualLanding, .build = FadeImage(1.0f)});
        scene.Frame();
        EXPECT_EQ(Alpha(scene), 0.0f) << "starts clear";
        scene.Levels().ApproachingPlanet = c.approaching;
        scene.Frames(25);
        EXPECT_NEAR(Alpha(scene), c.alphaAfterHalfASecond, 1e-4f);
        const engine::Color color = scene.Find<engine::UiImage>().GetColor();
        EXPECT_EQ(color.r, 0.1f) << "only the alpha changes";
        EXPECT_EQ(color.b, 0.3f);
    }
}

TEST(FadeInForLandingTest, FadesOnRealTimeUpToItsLimitWhileTheGameStandsStill)
{
    EffectsScene scene({.manualLanding = true, .build = FadeImage(0.6f)});
    scene.Levels().ApproachingPlanet = true;
    scene.Freeze();
    scene.Frames(20);
    EXPECT_NEAR(Alpha(scene), 0.4f, 1e-4f);
    scene.Frames(100);
    EXPECT_EQ(Alpha(scene), 0.6f);
}

TEST(FadeInForLandingTest, ClearsAtOnceWhenTheApproachEnds)
{
    EffectsScene scene({.manualLanding = true, .build = FadeImage(1.0f)});
    scene.Levels().ApproachingPlanet = true;
    scene.Frames(30);
    scene.Levels().ApproachingPlanet = false;
    scene.Frame();
    EXPECT_EQ(Alpha(scene), 0.0f);
    scene.Levels().ApproachingPlanet = true;
    scene.Frame();
    EXPECT_NEAR(Alpha(scene), 0.02f, 1e-5f) << "and starts over from clear";
}

} // namespace
