#pragma once

#include "game/app/RunScript.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace game
{

/// A run script's actions waiting for their time: taken in time order, equal times in the order they were
/// added. Adding and taking cost O(log n) each, so a script of any length schedules in n log n.
class ScriptSchedule
{
public:
    /// Queues an action for the given time of the run.
    void Add(double at, ScriptAction action);
    /// Removes and returns the earliest action due at or before `now`; none when nothing is due yet.
    std::optional<ScriptAction> TakeDue(double now);

    /// How many actions are waiting.
    std::size_t Size() const { return m_Heap.size(); }

private:
    struct Entry
    {
        double at;
        std::uint64_t order;
        ScriptAction action;
    };

    std::vector<Entry> m_Heap; // a min-heap by (at, order)
    std::uint64_t m_NextOrder = 0;
};

} // namespace game
