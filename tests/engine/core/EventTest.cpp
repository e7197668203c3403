#include "engine/core/Event.h"

#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::Event;
using engine::SubscriptionId;

namespace
{

TEST(EventTest, CallsListenersInSubscriptionOrderWithTheArguments)
{
    Event<engine::Vec3> onHit;
    std::vector<std::string> calls;
    onHit.Subscribe([&](engine::Vec3 at) { calls.push_back("a" + std::to_string(int(at.x))); });
    onHit.Subscribe([&](engine::Vec3 at) { calls.push_back("b" + std::to_string(int(at.y))); });

    onHit.Invoke({1.0f, 2.0f, 0.0f});

    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b2"}));
}

TEST(EventTest, UnsubscribeAndClearRemoveListeners)
{
    Event<> onDone;
    int first = 0;
    int second = 0;
    const SubscriptionId id = onDone.Subscribe([&] { ++first; });
    onDone.Subscribe([&] { ++second; });

    EXPECT_TRUE(onDone.Unsubscribe(id));
    EXPECT_FALSE(onDone.Unsubscribe(id));
    onDone.Invoke();
    EXPECT_EQ(onDone.ListenerCount(), 1u);

    onDone.Clear();
    onDone.Invoke();
    EXPECT_EQ(onDone.ListenerCount(), 0u);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(EventTest, ChangesDuringInvokeApplyFromTheNextInvoke)
{
    Event<> onChanged;
    std::vector<std::string> calls;
    SubscriptionId second = 0;
    onChanged.Subscribe(
        [&]
        {
            calls.push_back("first");
            onChanged.Unsubscribe(second);
            onChanged.Subscribe([&] { calls.push_back("late"); });
        });
    second = onChanged.Subscribe([&] { calls.push_back("second"); });

    onChanged.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    calls.clear();
    onChanged.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(EventTest, ListenerMayDestroyTheEventItRunsFrom)
{
    auto owner = std::make_unique<Event<>>();
    int after = 0;
    owner->Subscribe([&] { owner.reset(); });
    owner->Subscribe([&] { ++after; });

    Event<>* event = owner.get();
    event->Invoke();

    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(after, 1);
}

TEST(EventTest, EmptyListenerIsNotSubscribed)
{
    Event<int> event;
    EXPECT_EQ(event.Subscribe({}), engine::NoSubscription);
    EXPECT_EQ(event.ListenerCount(), 0u);
    event.Invoke(1);
}

} // namespace
