#include "game/app/ScriptSchedule.h"

#include <algorithm>
#include <utility>

namespace game
{
namespace
{
// The standard heap keeps its greatest element first, so "greater" here means "due later".
struct DueLater
{
    template <class Entry> bool operator()(const Entry& a, const Entry& b) const
    {
        return a.at != b.at ? a.at > b.at : a.order > b.order;
    }
};
} // namespace

void ScriptSchedule::Add(double at, ScriptAction action)
{
    m_Heap.push_back({at, m_NextOrder++, std::move(action)});
    std::push_heap(m_Heap.begin(), m_Heap.end(), DueLater{});
}

std::optional<ScriptAction> ScriptSchedule::TakeDue(double now)
{
    if (m_Heap.empty() || m_Heap.front().at > now)
        return std::nullopt;
    std::pop_heap(m_Heap.begin(), m_Heap.end(), DueLater{});
    ScriptAction action = std::move(m_Heap.back().action);
    m_Heap.pop_back();
    return action;
}

} // namespace game
