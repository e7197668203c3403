#pragma once

// Records of the simulation, found by their component's handle and walked in the order they came.
#include "engine/core/Handle.h"

#include <cassert>
#include <cstdint>
#include <iterator>
#include <list>
#include <unordered_map>
#include <vector>

namespace engine::detail
{

/// One number for a handle, index and generation together, so that a reused slot is another key.
inline std::uint64_t KeyOf(Handle handle)
{
    return (std::uint64_t{handle.index} << 32) | handle.generation;
}

/// Records looked up by key in constant time and walked in the order they were added: Box2D is fed in
/// that order, which keeps a run repeatable. A record stays at its address until it is removed, so Box2D
/// user data and other records may point at it. Removed records and their index entries are kept for
/// the next ones (a record type supplies Reuse(), which restores its defaults keeping its lists' room),
/// so that bodies and shapes coming and going allocate nothing once the most at a time have been seen.
template <class Record> class KeyedRecords
{
public:
    /// The record under the key, or nullptr.
    Record* Find(std::uint64_t key)
    {
        const auto found = m_Index.find(key);
        return found == m_Index.end() ? nullptr : &*found->second;
    }

    /// A new record under a key not in use.
    Record& Add(std::uint64_t key)
    {
        assert(!m_Index.contains(key) && "a record was added twice under one key");
        if (m_Spare.empty())
        {
            m_Records.emplace_back();
        }
        else
        {
            m_Records.splice(m_Records.end(), m_Spare, m_Spare.begin());
            m_Records.back().Reuse();
        }
        const auto record = std::prev(m_Records.end());
        if (m_SpareEntries.empty())
        {
            m_Index.emplace(key, record);
        }
        else
        {
            auto entry = std::move(m_SpareEntries.back());
            m_SpareEntries.pop_back();
            entry.key() = key;
            entry.mapped() = record;
            m_Index.insert(std::move(entry));
        }
        return m_Records.back();
    }

    /// Forgets the record under the key, if any.
    void Remove(std::uint64_t key)
    {
        const auto found = m_Index.find(key);
        if (found == m_Index.end())
            return;
        m_Spare.splice(m_Spare.end(), m_Records, found->second);
        m_SpareEntries.push_back(m_Index.extract(found));
    }

    auto begin() { return m_Records.begin(); }
    auto end() { return m_Records.end(); }
    auto begin() const { return m_Records.begin(); }
    auto end() const { return m_Records.end(); }

private:
    using Index = std::unordered_map<std::uint64_t, typename std::list<Record>::iterator>;

    std::list<Record> m_Records;
    Index m_Index;
    std::list<Record> m_Spare;
    std::vector<typename Index::node_type> m_SpareEntries;
};

} // namespace engine::detail
