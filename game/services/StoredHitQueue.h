#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace game
{

/// Hits waiting to be sent, kept in a file of the data folder so that none is lost when the app ends
/// offline. Bounded: past the capacity the oldest hits are dropped. Every change is written at once
/// (atomically); a damaged file is set aside with a warning and the queue starts empty.
class StoredHitQueue
{
public:
    StoredHitQueue(std::filesystem::path file, std::size_t capacity);

    /// Adds a hit at the back, dropping the oldest past the capacity.
    void Push(std::string hit);
    /// Up to count hits from the front, oldest first.
    std::vector<std::string> Front(std::size_t count) const;
    /// Removes up to count hits from the front.
    void DropFront(std::size_t count);

    std::size_t Size() const { return m_Hits.size(); }
    /// How many hits have left the front since the queue was opened (sent or dropped by the cap): lets a
    /// sender tell which of the hits it took are still waiting.
    std::uint64_t RemovedCount() const { return m_Removed; }

private:
    void Load();
    void Store() const;

    std::filesystem::path m_File;
    std::size_t m_Capacity;
    std::deque<std::string> m_Hits;
    std::uint64_t m_Removed = 0;
};

} // namespace game
