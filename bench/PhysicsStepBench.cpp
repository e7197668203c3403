// Steps the physics world alone with many moving bodies, each carrying a box: the cost of keeping
// components and Box2D in step, which grows with the number of bodies and shapes.
#include "BenchDataFolder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace
{
constexpr float kStep = 0.02f;
// Far enough apart that the boxes never touch: the step measures bookkeeping, not collisions.
constexpr float kSpacing = 3.0f;
constexpr int kRowLength = 20;

void PhysicsStep(benchmark::State& state)
{
    const std::filesystem::path folder = MakeBenchDataFolder();
    {
        engine::Engine engine(engine::EngineConfig{folder / "data", folder / "assets"});
        const auto bodies = static_cast<int>(state.range(0));
        for (int i = 0; i < bodies; ++i)
        {
            engine::GameObject& object = engine.CreateObject("Body " + std::to_string(i));
            object.GetTransform().SetPosition({static_cast<float>(i % kRowLength) * kSpacing,
                                               static_cast<float>(i / kRowLength) * kSpacing, 0.0f});
            object.AddComponent<engine::Rigidbody>();
            object.AddComponent<engine::BoxCollider>();
        }
        engine::PhysicsBackend& physics = *engine.Physics();
        physics.Step(kStep);
        physics.DeliverContacts();
        for (auto _ : state)
        {
            physics.Step(kStep);
            physics.DeliverContacts();
        }
        state.SetItemsProcessed(state.iterations() * bodies);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(PhysicsStep)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);
} // namespace
