#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

#include <cstddef>
#include <vector>

namespace game
{

/// Lines the ground with rocks once the approach begins: on manual-landing levels a row ahead of the
/// sideways-moving lander, with clear gaps, each rock a trigger that goes after a while; elsewhere two
/// rocks, one on each side of the lander, placed once.
class LandingRockSpawner : public engine::ComponentOf<LandingRockSpawner>
{
public:
    /// Game seconds a row rock lives.
    static constexpr double RowRockLifetime = 7.0;

    /// Rock pictures; each rock shows one at random.
    std::vector<engine::Sprite> RockSprites;
    /// The same pictures at base density, in the same order: row rocks' outlines are traced from these
    /// so that physics never depends on the screen. Empty: the shown pictures are traced.
    std::vector<engine::Sprite> RockOutlines;
    /// Spacing of the row; the row starts twice this behind the lander.
    float DistanceToSpawn = 10.0f;
    /// How far ahead of the row cursor a rock goes.
    float ForwardSpawnOffset = 14.0f;
    /// Chance that a row step leaves a gap instead of a rock.
    float ChanceForClear = 0.2f;
    /// How far a gap advances the row cursor.
    float ClearWidth = 5.0f;
    /// Centre and half-width of the uniform scale of row rocks.
    float BaseScale = 0.85f;
    float ScaleDelta = 0.15f;
    /// Row rocks sink up to this far below the ground line.
    float DeltaY = 1.0f;

    /// Starts the spawner: rocks go under the spawn point, at its height and depth, copied from the
    /// ground obstacle template.
    void StartSpawning(engine::GameObject& spawnPoint, engine::GameObject& planetObstacle);
    /// A copy of the template at a world position, showing a random rock picture, mirrored at random.
    engine::GameObject& SpawnObstacleWithoutCollider(float positionX, float positionY);

    float LastSpawnX() const { return m_LastSpawnX; }
    bool SpawnedForStaticLanding() const { return m_SpawnedForStaticLanding; }

protected:
    void OnFrame() override;

private:
    void StepRow(float landerX);
    void SpawnStaticRocks(float landerX);

    engine::Ref<engine::GameObject> m_SpawnPoint;
    engine::Ref<engine::GameObject> m_PlanetObstaclePrefab;
    /// The picture the last spawned rock shows, an index into RockSprites.
    std::size_t m_LastPicture = 0;
    float m_LastSpawnX = 0.0f;
    bool m_SpawnedForStaticLanding = false;
};

} // namespace game
