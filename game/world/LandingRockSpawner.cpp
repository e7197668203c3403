#include "game/world/LandingRockSpawner.h"

#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"
#include "game/world/SpriteOutlineShape.h"

namespace game
{
namespace
{
// The two rocks of a straight landing stand 5 × [1.2, 1.7] units to either side and sink 1.2 to 2.8.
constexpr float kStaticSideUnit = 5.0f;
constexpr float kStaticSideMin = 1.2f;
constexpr float kStaticSideMax = 1.7f;
constexpr float kStaticSinkMin = 1.2f;
constexpr float kStaticSinkMax = 2.8f;

float LanderX()
{
    const LanderController* lander = LanderController::Instance();
    return lander ? lander->Owner().GetTransform().Position().x : 0.0f;
}
} // namespace

void LandingRockSpawner::StartSpawning(engine::GameObject& spawnPoint, engine::GameObject& planetObstacle)
{
    m_SpawnPoint = spawnPoint;
    m_PlanetObstaclePrefab = planetObstacle;
    m_LastSpawnX = LanderX() - 2.0f * DistanceToSpawn;
}

engine::GameObject& LandingRockSpawner::SpawnObstacleWithoutCollider(float positionX, float positionY)
{
    engine::Engine& engine = GetEngine();
    engine::GameObject& spawnPoint = *m_SpawnPoint;
    engine::GameObject& rock = engine.Instantiate(*m_PlanetObstaclePrefab, &spawnPoint);
    rock.GetTransform().SetPosition({positionX, positionY, spawnPoint.GetTransform().Position().z});
    if (engine::SpriteRenderer* renderer = rock.GetComponent<engine::SpriteRenderer>())
    {
        if (!RockSprites.empty())
        {
            const int chosen = engine.GetRandom().Range(0, static_cast<int>(RockSprites.size()));
            m_LastPicture = static_cast<std::size_t>(chosen);
            renderer->Sprite = RockSprites[m_LastPicture];
        }
        renderer->FlipX = engine.GetRandom().Range(0.0f, 1.0f) < 0.5f;
    }
    return rock;
}

void LandingRockSpawner::OnFrame()
{
    const LevelManager* levels = LevelManager::Instance();
    if (!levels || !levels->ApproachingPlanet || !m_SpawnPoint || !m_PlanetObstaclePrefab)
        return;
    const float landerX = LanderX();
    if (levels->CurrentLevel().ManualLandingPhase)
        StepRow(landerX);
    else if (!m_SpawnedForStaticLanding)
        SpawnStaticRocks(landerX);
}

void LandingRockSpawner::StepRow(float landerX)
{
    if (landerX + ForwardSpawnOffset - m_LastSpawnX <= DistanceToSpawn)
        return;
    engine::Random& random = GetEngine().GetRandom();
    if (random.Range(0.0f, 1.0f) < ChanceForClear)
    {
        m_LastSpawnX += ClearWidth;
        return;
    }
    const float groundY = m_SpawnPoint->GetTransform().Position().y;
    engine::GameObject& rock =
        SpawnObstacleWithoutCollider(m_LastSpawnX + ForwardSpawnOffset, groundY - random.Range(0.0f, DeltaY));
    if (const engine::SpriteRenderer* renderer = rock.GetComponent<engine::SpriteRenderer>())
    {
        engine::PolygonCollider2D& shape = rock.AddComponent<engine::PolygonCollider2D>();
        shape.SetIsTrigger(true);
        SetOutlineFromSprite(shape, *renderer,
                             m_LastPicture < RockOutlines.size() ? RockOutlines[m_LastPicture]
                                                                 : renderer->Sprite);
    }
    const float scale = random.Range(BaseScale - ScaleDelta, BaseScale + ScaleDelta);
    rock.GetTransform().SetLocalScale({scale, scale, scale});
    GetEngine().Remove(rock, RowRockLifetime);
    m_LastSpawnX += DistanceToSpawn;
}

void LandingRockSpawner::SpawnStaticRocks(float landerX)
{
    engine::Random& random = GetEngine().GetRandom();
    const float groundY = m_SpawnPoint->GetTransform().Position().y;
    const float leftX = landerX - kStaticSideUnit * random.Range(kStaticSideMin, kStaticSideMax);
    SpawnObstacleWithoutCollider(leftX, groundY - random.Range(kStaticSinkMin, kStaticSinkMax));
    const float rightX = landerX + kStaticSideUnit * random.Range(kStaticSideMin, kStaticSideMax);
    SpawnObstacleWithoutCollider(rightX, groundY - random.Range(kStaticSinkMin, kStaticSinkMax));
    m_SpawnedForStaticLanding = true;
}

} // namespace game
