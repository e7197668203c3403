// The game's own scene and levels: the rocks that line the pad in the landing phase stand on it, as the
// player sees them, instead of sinking below its surface.
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Assets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/app/Autopilot.h"
#include "game/app/GameStartup.h"
#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"
#include "support/GameWorld.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace
{
constexpr double kFrame = 1.0 / 60.0;

int FirstManualLandingLevel()
{
    const nlohmann::json levels =
        nlohmann::json::parse(*engine::Assets(SOFTLAND_SOURCE_ASSETS).LoadText("levels/levels.json"));
    for (std::size_t i = 0; i < levels.at("levels").size(); ++i)
        if (levels.at("levels")[i].at("ManualLandingPhase").get<bool>())
            return static_cast<int>(i);
    return -1;
}

float PadTop(engine::Engine& engine)
{
    const engine::GameObject* pad = engine.Find("LandingPad");
    const engine::BoxCollider* box = pad ? pad->GetComponent<engine::BoxCollider>() : nullptr;
    return box ? pad->GetTransform().Position().y + box->Center().y + box->Size().y * 0.5f : 0.0f;
}

float PictureTop(const engine::SpriteRenderer& renderer)
{
    const engine::Transform& transform = renderer.Owner().GetTransform();
    const float height = renderer.Sprite.WorldSize().y * transform.LossyScale().y;
    return transform.Position().y + (1.0f - renderer.Sprite.pivot.y) * height;
}

TEST(LandingRocksSceneTest, EveryRockOfTheLandingPhaseShowsAboveThePadItLines)
{
    const int level = FirstManualLandingLevel();
    ASSERT_GE(level, 0) << "a level with a landing phase is shipped";
    support::TempDirectory folder;
    support::StorePrefs(folder.Path(), {{"MaxUnlockedLevel", level + 1}});
    game::LaunchOptions options;
    options.dataDirectory = folder.Path().string();
    game::StartedGame game = game::StartGame(options);
    ASSERT_EQ(game.error, "");
    engine::Engine& engine = *game.engine;

    game::Autopilot pilot;
    int rocksSeen = 0;
    double approachSeenAt = -1.0;
    std::vector<engine::SpriteRenderer*> renderers;
    for (int frame = 0; frame < 60 * 240; ++frame)
    {
        pilot.Update(engine);
        engine.RunFrame(kFrame);
        const game::LevelManager* levels = game::LevelManager::Instance();
        const game::LanderController* lander = game::LanderController::Instance();
        if (!levels || !lander || !levels->ApproachingPlanet)
            continue;
        ASSERT_EQ(levels->CurrentLevelIndex(), level);
        if (approachSeenAt < 0.0)
            approachSeenAt = engine.GetTime().RealTime();
        const float padTop = PadTop(engine);
        renderers.clear();
        engine.FindComponents(renderers);
        for (const engine::SpriteRenderer* renderer : renderers)
        {
            if (renderer->Owner().Name().rfind("PlanetObstacle", 0) != 0 || !renderer->Sprite.IsDrawable())
                continue;
            ++rocksSeen;
            ASSERT_GE(PictureTop(*renderer), padTop + 0.3f) << "a rock's top at " << PictureTop(*renderer)
                                                            << " hides below the pad's surface at " << padTop;
        }
        if (lander->IsLanded || lander->IsDestroyed || engine.GetTime().RealTime() > approachSeenAt + 6.0)
            break;
    }
    EXPECT_GT(rocksSeen, 0) << "the landing phase lines the pad with rocks";
}

} // namespace
