#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine
{

/// Identifies one subscription to an Event so it can be cancelled.
using SubscriptionId = std::uint64_t;

/// The id Subscribe gives an empty listener, which it does not add.
inline constexpr SubscriptionId NoSubscription = 0;

/// A multicast event: every listener is called, in subscription order, on each Invoke.
///
/// The listener list is immutable and replaced whole on every change, so a listener that
/// subscribes or unsubscribes during Invoke changes only later invocations. Main thread only.
template <class... Args> class Event
{
public:
    /// What a listener looks like.
    using Listener = std::function<void(Args...)>;

    /// Adds a listener called by every later Invoke; returns the id that removes it.
    SubscriptionId Subscribe(Listener listener)
    {
        if (!listener)
        {
            return NoSubscription;
        }
        auto updated = std::make_shared<List>(*m_Listeners);
        const SubscriptionId id = m_NextId++;
        updated->push_back({id, std::move(listener)});
        m_Listeners = std::move(updated);
        return id;
    }

    /// Removes a listener; returns false when the id is not subscribed.
    bool Unsubscribe(SubscriptionId id)
    {
        auto updated = std::make_shared<List>();
        updated->reserve(m_Listeners->size());
        for (const Entry& entry : *m_Listeners)
        {
            if (entry.id != id)
            {
                updated->push_back(entry);
            }
        }
        if (updated->size() == m_Listeners->size())
        {
            return false;
        }
        m_Listeners = std::move(updated);
        return true;
    }

    /// Calls every listener subscribed when the call starts, in subscription order.
    void Invoke(Args... args) const
    {
        // The local copy keeps this invocation's list alive even if a listener destroys the event.
        const std::shared_ptr<const List> listeners = m_Listeners;
        for (const Entry& entry : *listeners)
        {
            entry.listener(args...);
        }
    }

    /// How many listeners are subscribed.
    std::size_t ListenerCount() const { return m_Listeners->size(); }

    /// Removes every listener.
    void Clear() { m_Listeners = std::make_shared<const List>(); }

private:
    struct Entry
    {
        SubscriptionId id;
        Listener listener;
    };
    using List = std::vector<Entry>;

    std::shared_ptr<const List> m_Listeners = std::make_shared<const List>();
    SubscriptionId m_NextId = 1;
};

} // namespace engine
