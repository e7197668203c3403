// The lander's and the scene's effects allocate nothing per frame once running: thrusting, blinking,
// free fall, the approach's fade and the crash. This program counts every allocation of the process, so
// it runs apart from the other tests.
#include "camera/EffectsScene.h"
#include "engine/render/ParticleSystem.h"
#include "game/scenes/LanderEffects.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<long> g_Allocations{0};
} // namespace

void* operator new(std::size_t size)
{
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

// The replaced new above takes its memory from malloc, which the compiler cannot see when it inlines a
// standard allocator's new next to this delete.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
#pragma GCC diagnostic pop

namespace
{
using support::EffectsScene;

long AllocationsOver(EffectsScene& scene, int frames)
{
    const long before = g_Allocations.load();
    scene.Frames(frames);
    return g_Allocations.load() - before;
}

TEST(EffectsAllocationTest, NoAllocationPerFrameOnceRunning)
{
    EffectsScene scene({.manualLanding = true,
                        .build = [](engine::Engine& engine)
                        {
                            engine::GameObject* lander = engine.Find("Lander");
                            game::BuildLanderEffects(engine, *lander, engine.CreateObject("GameCamera"));
                        }});
    // The baseline: the scene with its effects idle, so that only what the effects add is counted (the
    // engine's UI pass makes a few allocations every frame of its own).
    scene.Frames(30);
    const long idle = AllocationsOver(scene, 50);

    scene.Lander().IsThrusting = true;
    scene.SetLosingThrust(true);
    scene.Frames(30);
    EXPECT_EQ(AllocationsOver(scene, 100), idle * 2) << "thrusting and blinking";

    scene.Lander().IsThrusting = false;
    scene.SetFreefall(true);
    scene.Frames(30);
    EXPECT_EQ(AllocationsOver(scene, 50), idle) << "in free fall";

    scene.Levels().ApproachingPlanet = true;
    scene.Frames(5);
    EXPECT_EQ(AllocationsOver(scene, 50), idle) << "freezing and fading the ambient field";

    scene.Lander().OnDeadlyCollision.Invoke();
    scene.Frames(5);
    EXPECT_EQ(AllocationsOver(scene, 50), idle) << "after the crash";
}

} // namespace
