#pragma once

#include "support/GameWorld.h"

#include "engine/Contact.h"
#include "engine/NullAudioBackend.h"
#include "engine/Rigidbody.h"
#include "lander/LanderController.h"

#include <algorithm>
#include <gtest/gtest.h>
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
