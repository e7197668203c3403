#pragma once

#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "support/HeadlessRunner.h"
#include "support/TempDirectory.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace physics_test
{

/// Records the contacts and trigger entries its object is told of, and runs optional hooks.
class PhysicsProbe final : public engine::ComponentOf<PhysicsProbe>
{
public:
    std::function<void(PhysicsProbe&)> onFixedStep;
    std::function<void(PhysicsProbe&, const engine::Contact&)> onContact;
    std::function<void(PhysicsProbe&, const engine::TriggerEntry&)> onTriggerEnter;
    std::vector<engine::Contact> contacts;
    std::vector<engine::TriggerEntry> triggerEntries;

protected:
    void OnFixedStep() override
    {
        if (onFixedStep)
            onFixedStep(*this);
    }
    void OnContact(const engine::Contact& contact) override
    {
        contacts.push_back(contact);
        if (onContact)
            onContact(*this, contact);
    }
    void OnTriggerEnter(const engine::TriggerEntry& entry) override
    {
        triggerEntries.push_back(entry);
        if (onTriggerEnter)
            onTriggerEnter(*this, entry);
    }
};

/// An engine with a data folder of its own, run in frames of exactly one fixed step (0.02 s).
class PhysicsTestWorld
{
public:
    static constexpr float kStep = 0.02f;

    PhysicsTestWorld()
        : m_Engine(engine::EngineConfig{m_Folder.Path() / "data", m_Folder.Path() / "assets"}),
          m_Runner(m_Engine, kStep)
    {
        auto physics = std::make_unique<engine::PhysicsWorld>();
        m_Physics = physics.get();
        m_Engine.SetPhysics(std::move(physics));
    }

    engine::Engine& Engine() { return m_Engine; }
    engine::PhysicsWorld& Physics() { return *m_Physics; }
    void RunSteps(int steps) { m_Runner.RunFrames(steps); }

    /// A root object at a world position.
    engine::GameObject& CreateObject(std::string name, engine::Vec3 position)
    {
        engine::GameObject& object = m_Engine.CreateObject(std::move(name));
        object.GetTransform().SetPosition(position);
        return object;
    }

private:
    support::TempDirectory m_Folder;
    engine::Engine m_Engine;
    engine::HeadlessRunner m_Runner;
    // Owned by m_Engine, which lives exactly as long as this world.
    engine::PhysicsWorld* m_Physics = nullptr;
};

/// A probe that keeps its body moving at a fixed velocity, as the lander's speed limit does.
inline PhysicsProbe& KeepVelocity(engine::GameObject& object, engine::Rigidbody& body, engine::Vec3 velocity)
{
    PhysicsProbe& probe = object.AddComponent<PhysicsProbe>();
    probe.onFixedStep = [target = engine::Ref<engine::Rigidbody>(body), velocity](PhysicsProbe&)
    {
        if (engine::Rigidbody* rigidbody = target.Get())
            rigidbody->SetVelocity(velocity);
    };
    return probe;
}

} // namespace physics_test
