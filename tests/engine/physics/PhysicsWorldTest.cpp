#include "PhysicsTestWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using engine::BoxCollider;
using engine::Collider;
using engine::GameObject;
using engine::Ref;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::Vec3;
using physics_test::KeepVelocity;
using physics_test::PhysicsProbe;
using physics_test::PhysicsTestWorld;

// A lander that falls at a steady 5 units per second, its ball of radius 0.5 either on its own object or
// on a child.
struct Lander
{
    GameObject* object = nullptr;
    Rigidbody* body = nullptr;
    SphereCollider* collider = nullptr;
    PhysicsProbe* probe = nullptr;
    PhysicsProbe* colliderProbe = nullptr;
};

Lander MakeFallingLander(PhysicsTestWorld& world, Vec3 at, bool colliderOnChild = false)
{
    Lander lander;
    lander.object = &world.CreateObject("Lander", at);
    lander.body = &lander.object->AddComponent<Rigidbody>();
    lander.probe = &KeepVelocity(*lander.object, *lander.body, {0.0f, -5.0f, 0.0f});
    GameObject& shapeObject = colliderOnChild ? lander.object->CreateChild("LanderCollider") : *lander.object;
    lander.collider = &shapeObject.AddComponent<SphereCollider>();
    lander.colliderProbe = colliderOnChild ? &shapeObject.AddComponent<PhysicsProbe>() : lander.probe;
    return lander;
}

BoxCollider& MakePad(PhysicsTestWorld& world)
{
    BoxCollider& pad = world.CreateObject("Pad", {}).AddComponent<BoxCollider>();
    pad.SetSize({4.0f, 1.0f, 1.0f});
    return pad;
}

class PhysicsPadContactTest : public testing::TestWithParam<bool>
{
};

TEST_P(PhysicsPadContactTest, FallingLanderReportsOneContactWithItsClosingSpeed)
{
    PhysicsTestWorld world;
    const Lander lander = MakeFallingLander(world, {0.3f, 3.0f, 0.0f}, GetParam());
    BoxCollider& pad = MakePad(world);
    PhysicsProbe& padProbe = pad.Owner().AddComponent<PhysicsProbe>();

    world.RunSteps(60);

    for (PhysicsProbe* probe : {lander.probe, lander.colliderProbe})
    {
        ASSERT_EQ(probe->contacts.size(), 1u);
        const engine::Contact& contact = probe->contacts[0];
        EXPECT_EQ(contact.collider.Get(), lander.collider);
        EXPECT_EQ(contact.otherCollider.Get(), &pad);
        EXPECT_NEAR(contact.relativeVelocity.y, 5.0f, 1e-3f);
        EXPECT_NEAR(contact.relativeVelocity.x, 0.0f, 1e-3f);
        EXPECT_EQ(contact.relativeVelocity.z, 0.0f);
    }
    ASSERT_EQ(padProbe.contacts.size(), 1u);
    EXPECT_EQ(padProbe.contacts[0].otherCollider.Get(), lander.collider);
    EXPECT_NEAR(padProbe.contacts[0].relativeVelocity.y, -5.0f, 1e-3f);
    EXPECT_TRUE(lander.probe->triggerEntries.empty());
    // Resting on the pad's top (y = 0.5) within Box2D's skin.
    EXPECT_NEAR(lander.object->GetTransform().Position().y, 1.0f, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(ColliderPlace, PhysicsPadContactTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& testInfo)
                         { return std::string(testInfo.param ? "OnChild" : "OnBodyObject"); });

TEST(PhysicsWorldTest, EnteringAChildSensorOfAKinematicBodyTellsBothSides)
{
    PhysicsTestWorld world;
    const Lander lander = MakeFallingLander(world, {0.0f, 4.0f, 0.0f});
    GameObject& rock = world.CreateObject("Rock(Clone)", {});
    rock.AddComponent<Rigidbody>().SetIsKinematic(true);
    PhysicsProbe& rockProbe = rock.AddComponent<PhysicsProbe>();
    GameObject& mesh = rock.CreateChild("Mesh");
    mesh.GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    BoxCollider& sensor = mesh.AddComponent<BoxCollider>();
    sensor.SetSize({2.0f, 2.0f, 2.0f});
    sensor.SetIsTrigger(true);

    world.RunSteps(80);

    ASSERT_EQ(lander.probe->triggerEntries.size(), 1u);
    const engine::TriggerEntry& entry = lander.probe->triggerEntries[0];
    EXPECT_EQ(entry.collider.Get(), lander.collider);
    ASSERT_EQ(entry.otherCollider.Get(), &sensor);
    ASSERT_NE(entry.otherCollider->AttachedRigidbody(), nullptr);
    EXPECT_EQ(entry.otherCollider->AttachedRigidbody()->Owner().Name(), "Rock(Clone)");
    ASSERT_EQ(rockProbe.triggerEntries.size(), 1u);
    EXPECT_EQ(rockProbe.triggerEntries[0].otherCollider.Get(), lander.collider);
    // A trigger does not stop anything.
    EXPECT_TRUE(lander.probe->contacts.empty());
    EXPECT_LT(lander.object->GetTransform().Position().y, -3.0f);
    EXPECT_EQ(rock.GetTransform().Position().y, 0.0f);
}

TEST(PhysicsWorldTest, TwoTriggersMeetWhenOneBelongsToAMovingBody)
{
    PhysicsTestWorld world;
    const Lander lander = MakeFallingLander(world, {0.0f, 3.0f, 0.0f});
    lander.collider->SetIsTrigger(true);
    BoxCollider& bonus = world.CreateObject("BonusPointSprite", {}).AddComponent<BoxCollider>();
    bonus.SetIsTrigger(true);

    world.RunSteps(40);

    ASSERT_EQ(lander.probe->triggerEntries.size(), 1u);
    EXPECT_EQ(lander.probe->triggerEntries[0].otherCollider.Get(), &bonus);
}

TEST(PhysicsWorldTest, ShapeSwitchedOffInsideItsEntryIsNotEnteredUntilSwitchedOn)
{
    PhysicsTestWorld world;
    const Lander lander = MakeFallingLander(world, {0.0f, 3.0f, 0.0f});
    lander.probe->onTriggerEnter = [](PhysicsProbe&, const engine::TriggerEntry& entry)
    { entry.otherCollider->SetEnabled(false); };
    BoxCollider& sensor = world.CreateObject("Rock", {}).AddComponent<BoxCollider>();
    sensor.SetSize({2.0f, 2.0f, 2.0f});
    sensor.SetIsTrigger(true);

    world.RunSteps(30);
    ASSERT_EQ(lander.probe->triggerEntries.size(), 1u);
    EXPECT_FALSE(sensor.Enabled());

    // Through it again while it is off.
    lander.object->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    world.RunSteps(30);
    EXPECT_EQ(lander.probe->triggerEntries.size(), 1u);

    // Held inside it while it is switched on again: a new entry.
    lander.probe->onTriggerEnter = {};
    lander.probe->onFixedStep = [body = lander.body](PhysicsProbe&) { body->SetVelocity({}); };
    lander.object->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    world.RunSteps(2);
    EXPECT_EQ(lander.probe->triggerEntries.size(), 1u);
    sensor.SetEnabled(true);
    world.RunSteps(2);
    EXPECT_EQ(lander.probe->triggerEntries.size(), 2u);
}

enum class CallbackAction
{
    RemoveOtherObject,
    RemoveOwnRigidbody,
    SwitchOwnShapeOff,
};

class ColliderCallbackTest : public testing::TestWithParam<CallbackAction>
{
};

TEST_P(ColliderCallbackTest, ChangingTheWorldFromAContactIsSafe)
{
    PhysicsTestWorld world;
    const Lander lander = MakeFallingLander(world, {0.0f, 3.0f, 0.0f});
    BoxCollider& pad = MakePad(world);
    PhysicsProbe& padProbe = pad.Owner().AddComponent<PhysicsProbe>();
    const CallbackAction action = GetParam();
    int heard = 0;
    auto react = [action, &heard](PhysicsProbe& probe, const engine::Contact& contact)
    {
        ++heard;
        switch (action)
        {
        case CallbackAction::RemoveOtherObject:
            probe.GetEngine().Remove(contact.otherCollider->Owner());
            break;
        case CallbackAction::RemoveOwnRigidbody:
            if (Rigidbody* body = contact.collider->AttachedRigidbody())
                body->RemoveSelf();
            break;
        case CallbackAction::SwitchOwnShapeOff:
            contact.collider->SetEnabled(false);
            break;
        }
    };
    lander.probe->onContact = react;
    padProbe.onContact = react;

    world.RunSteps(60);

    // Whichever side heard first changed the world so that the touch is over for the other side; except when
    // the lander drops its own body: the pad has none to drop and hears the contact too.
    EXPECT_EQ(heard, action == CallbackAction::RemoveOwnRigidbody ? 2 : 1);
}

std::string ActionName(const testing::TestParamInfo<CallbackAction>& testInfo)
{
    switch (testInfo.param)
    {
    case CallbackAction::RemoveOtherObject:
        return "RemoveOtherObject";
    case CallbackAction::RemoveOwnRigidbody:
        return "RemoveOwnRigidbody";
    case CallbackAction::SwitchOwnShapeOff:
        break;
    }
    return "SwitchOwnShapeOff";
}

INSTANTIATE_TEST_SUITE_P(CallbackActions, ColliderCallbackTest,
                         testing::Values(CallbackAction::RemoveOtherObject,
                                         CallbackAction::RemoveOwnRigidbody,
                                         CallbackAction::SwitchOwnShapeOff),
                         ActionName);

TEST(PhysicsWorldTest, RebuildingAShapeForItsScaleIsNoNewEntry)
{
    PhysicsTestWorld world;
    GameObject& lander = world.CreateObject("Lander", {1.5f, 0.0f, 0.0f});
    lander.AddComponent<Rigidbody>();
    lander.AddComponent<SphereCollider>().SetRadius(0.25f);
    PhysicsProbe& probe = lander.AddComponent<PhysicsProbe>();
    GameObject& zone = world.CreateObject("Zone", {});
    zone.AddComponent<BoxCollider>().SetIsTrigger(true);

    world.RunSteps(2);
    EXPECT_TRUE(probe.triggerEntries.empty()) << "the unit box ends at x = 0.5";

    for (int i = 0; i < 10; ++i)
    {
        const float scale = 4.0f + 0.1f * static_cast<float>(i);
        zone.GetTransform().SetLocalScale({scale, scale, 1.0f});
        world.RunSteps(1);
    }
    EXPECT_EQ(probe.triggerEntries.size(), 1u);

    zone.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    world.RunSteps(2);
    zone.GetTransform().SetLocalScale({4.0f, 4.0f, 1.0f});
    world.RunSteps(2);
    EXPECT_EQ(probe.triggerEntries.size(), 2u);
}

TEST(PhysicsWorldTest, RestingShapeFollowsItsMovedObject)
{
    PhysicsTestWorld world;
    const Lander lander = MakeFallingLander(world, {10.0f, 3.0f, 0.0f});
    BoxCollider& pad = MakePad(world);
    world.RunSteps(5);
    EXPECT_TRUE(lander.probe->contacts.empty());

    pad.Owner().GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    world.RunSteps(40);

    ASSERT_EQ(lander.probe->contacts.size(), 1u);
    EXPECT_EQ(lander.probe->contacts[0].otherCollider.Get(), &pad);
}

TEST(PhysicsWorldTest, BodySwitchedOffAndOnInOneStepCarriesItsShapeOn)
{
    PhysicsTestWorld world;
    const Lander lander = MakeFallingLander(world, {0.0f, 3.0f, 0.0f}, true);
    MakePad(world);
    int steps = 0;
    lander.probe->onFixedStep = [&steps, body = lander.body](PhysicsProbe&)
    {
        body->SetVelocity({0.0f, -5.0f, 0.0f});
        if (++steps != 5)
            return;
        body->SetEnabled(false);
        body->SetEnabled(true);
    };

    world.RunSteps(6);
    EXPECT_NEAR(lander.object->GetTransform().Position().y, 3.0f - 6 * 5.0f * PhysicsTestWorld::kStep, 1e-4f);
    EXPECT_EQ(world.Physics().BodyCount(), 2u);
    EXPECT_EQ(world.Physics().FixtureCount(), 2u);

    world.RunSteps(40);
    ASSERT_EQ(lander.probe->contacts.size(), 1u);
    EXPECT_EQ(lander.probe->contacts[0].collider.Get(), lander.collider);
    EXPECT_NEAR(lander.probe->contacts[0].relativeVelocity.y, 5.0f, 1e-3f);
    EXPECT_NEAR(lander.object->GetTransform().Position().y, 1.0f, 0.03f);
}

// Bodies dropped, replaced, and shapes switched off and on among many: every shape must stay on its own
// body, so that each lander lands at its own speed.
TEST(PhysicsWorldTest, AmongManyBodiesEachShapeStaysOnItsOwn)
{
    enum class Churn
    {
        None,
        DropBody,
        ReplaceBody,
        ToggleShape,
    };
    struct Falling
    {
        Lander lander;
        float speed = 0.0f;
        Churn churn = Churn::None;
    };
    constexpr int kLanders = 40;
    PhysicsTestWorld world;
    BoxCollider& ground = world.CreateObject("Ground", {}).AddComponent<BoxCollider>();
    ground.SetSize({200.0f, 1.0f, 1.0f});
    std::vector<Falling> falling;
    for (int i = 0; i < kLanders; ++i)
    {
        Falling entry;
        entry.speed = 2.0f + 0.1f * static_cast<float>(i);
        entry.churn = static_cast<Churn>(i % 4);
        entry.lander.object =
            &world.CreateObject("Lander", {3.0f * static_cast<float>(i) - 60.0f, 3.0f, 0.0f});
        entry.lander.body = &entry.lander.object->AddComponent<Rigidbody>();
        entry.lander.probe =
            &KeepVelocity(*entry.lander.object, *entry.lander.body, {0.0f, -entry.speed, 0.0f});
        entry.lander.collider = &entry.lander.object->AddComponent<SphereCollider>();
        falling.push_back(entry);
    }
    world.RunSteps(2);

    for (Falling& entry : falling)
    {
        GameObject& object = *entry.lander.object;
        switch (entry.churn)
        {
        case Churn::None:
            break;
        case Churn::DropBody:
            entry.lander.body->RemoveSelf();
            break;
        case Churn::ReplaceBody:
            entry.lander.body->RemoveSelf();
            KeepVelocity(object, object.AddComponent<Rigidbody>(), {0.0f, -entry.speed, 0.0f});
            break;
        case Churn::ToggleShape:
            entry.lander.collider->SetEnabled(false);
            entry.lander.collider->SetEnabled(true);
            break;
        }
    }
    world.RunSteps(120);

    EXPECT_EQ(world.Physics().BodyCount(), 1u + kLanders) << "a dropped body leaves its shape resting";
    EXPECT_EQ(world.Physics().FixtureCount(), 1u + kLanders);
    for (const Falling& entry : falling)
    {
        SCOPED_TRACE(testing::Message() << "speed " << entry.speed);
        const std::vector<engine::Contact>& contacts = entry.lander.probe->contacts;
        if (entry.churn == Churn::DropBody)
        {
            EXPECT_TRUE(contacts.empty());
            continue;
        }
        ASSERT_EQ(contacts.size(), 1u);
        EXPECT_EQ(contacts[0].collider.Get(), entry.lander.collider);
        EXPECT_EQ(contacts[0].otherCollider.Get(), &ground);
        EXPECT_NEAR(contacts[0].relativeVelocity.y, entry.speed, 1e-3f);
        EXPECT_NEAR(entry.lander.object->GetTransform().Position().y, 1.0f, 0.03f);
    }
}

} // namespace
