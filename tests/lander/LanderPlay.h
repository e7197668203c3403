#pragma once

#include "engine/audio/NullAudioBackend.h"
#include "engine/physics/Contact.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/lander/CloseColliderStub.h"
#include "game/lander/LanderController.h"
#include "game/scenes/SceneShapes.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace lander_test
{

/// The physics step length of the game; the play helpers run one step per frame.
inline constexpr float kStep = 0.02f;

/// A level whose engine is strong enough to beat its gravity, so thrust visibly acts.
inline game::LevelSettings StrongLevel(float landerHeight = 400.0f)
{
    game::LevelSettings level = support::MakeLevel("Strong", landerHeight);
    level.BaseThrust = 1000.0f;
    return level;
}

/// The parts of an obstacle prepared as the game's templates are: a kinematic body, the exact mesh as a
/// disabled trigger, the coarse sphere as an enabled trigger, and the stub that switches between them.
struct Obstacle
{
    engine::GameObject& object;
    engine::MeshCollider& mesh;
    engine::SphereCollider& sphere;
    game::CloseColliderStub& stub;
};

inline Obstacle AddObstacle(engine::Engine& engine, std::string name, engine::Vec3 position,
                            float meshRadius = 1.5f, float sphereRadius = 1.53f)
{
    engine::GameObject& object = engine.CreateObject(std::move(name));
    object.GetTransform().SetPosition(position);
    object.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    engine::MeshCollider& mesh = object.AddComponent<engine::MeshCollider>();
    mesh.SetSharedMesh(game::RegularPolygonMesh(meshRadius, 7));
    mesh.SetIsTrigger(true);
    mesh.SetEnabled(false);
    engine::SphereCollider& sphere = object.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(sphereRadius);
    sphere.SetIsTrigger(true);
    game::CloseColliderStub& stub = object.AddComponent<game::CloseColliderStub>();
    return {object, mesh, sphere, stub};
}

/// A bonus pickup as the scene has it: the pickup, its sprite with the body, the trigger below that.
inline engine::SphereCollider& AddBonus(engine::Engine& engine, engine::Vec3 position)
{
    engine::GameObject& pickup = engine.CreateObject("BonusPickup");
    pickup.GetTransform().SetPosition(position);
    engine::GameObject& sprite = pickup.CreateChild("BonusPointSprite");
    sprite.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    engine::SphereCollider& trigger =
        sprite.CreateChild("BonusCollider").AddComponent<engine::SphereCollider>();
    trigger.SetRadius(1.0f);
    trigger.SetIsTrigger(true);
    return trigger;
}

/// Keeps, for every physics step, the lander's velocity as the lander's own step leaves it (before the
/// physics engine integrates the step's forces). It must be created after the lander so it runs after it.
class VelocityProbe final : public engine::ComponentOf<VelocityProbe>
{
public:
    std::vector<engine::Vec3> velocities;

protected:
    void OnFixedStep() override
    {
        if (game::LanderController* lander = game::LanderController::Instance())
            velocities.push_back(lander->GetComponent<engine::Rigidbody>()->Velocity());
    }
};

/// Records the solid contacts its object is told of.
class ContactProbe final : public engine::ComponentOf<ContactProbe>
{
public:
    std::vector<engine::Contact> contacts;

protected:
    void OnContact(const engine::Contact& contact) override { contacts.push_back(contact); }
};

/// The main scene loaded for play (after the first, menu load), stepped one physics step per frame.
/// Time points are kept out of the way so that awards can be counted exactly.
class LanderPlay
{
public:
    explicit LanderPlay(support::GameWorld::Options options = {}) : m_World(std::move(options))
    {
        m_World.LoadMainScene();
        m_World.Levels().NewPointPeriod = 1.0e9f;
        m_World.Levels().RestartCurrentLevel();
        m_World.LoadMainScene();
        if (m_World.Levels().IsShowingMenu)
            throw std::logic_error("the second load should have been a play load");
    }

    support::GameWorld& World() { return m_World; }
    engine::Engine& Engine() { return m_World.Engine(); }
    game::LevelManager& Levels() { return m_World.Levels(); }
    engine::NullAudioBackend& Audio() { return dynamic_cast<engine::NullAudioBackend&>(Engine().Audio()); }

    game::LanderController& Lander()
    {
        game::LanderController* lander = game::LanderController::Instance();
        if (!lander)
            throw std::logic_error("no lander in the loaded scene");
        return *lander;
    }
    engine::Rigidbody& Body() { return *Lander().GetComponent<engine::Rigidbody>(); }
    float Height() { return Lander().Owner().GetTransform().Position().y; }

    /// Adds a velocity probe that runs after the lander in every later step.
    VelocityProbe& AddVelocityProbe() { return Engine().CreateObject("Probe").AddComponent<VelocityProbe>(); }
    /// Adds a contact probe to the lander's object.
    ContactProbe& AddContactProbe() { return Lander().Owner().AddComponent<ContactProbe>(); }

    /// The lander's own solid collider.
    engine::MeshCollider& LanderCollider()
    {
        return *Lander().Owner().FindChild("LanderCollider")->GetComponent<engine::MeshCollider>();
    }

    /// Runs single steps until the lander has landed or crashed, at most the given number.
    bool StepUntilTheEnd(int maxSteps)
    {
        for (int i = 0; i < maxSteps; ++i)
        {
            Steps(1);
            if (Lander().IsLanded || Lander().IsDestroyed)
                return true;
        }
        return false;
    }

    void HoldEngine(bool held) { Engine().Input().SetKeyHeld(engine::Key::Space, held); }

    /// Runs frames of exactly one physics step each (at time scale 1).
    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            Engine().RunFrame(kStep);
    }
    /// Runs frames of a given real duration.
    void Frames(int count, double realSeconds)
    {
        for (int i = 0; i < count; ++i)
            Engine().RunFrame(realSeconds);
    }

    /// How many times a clip with that name was started so far.
    int PlayCount(const std::string& clipName)
    {
        const auto& plays = Audio().Plays();
        return static_cast<int>(std::count_if(plays.begin(), plays.end(),
                                              [&](const auto& play) { return play.clipName == clipName; }));
    }

private:
    support::GameWorld m_World;
};

} // namespace lander_test
