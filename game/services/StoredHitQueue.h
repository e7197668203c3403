#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

/// One waiting hit and when it was made, in seconds since 1970 (UTC). Hits stored by older versions
/// carry no time.
struct StoredHit
{
    std::string text;
    std::optional<std::int64_t> madeAt;

    friend bool operator==(const StoredHit&, const StoredHit&) = default;
};

/// What a queue file holds: the hits, oldest first, and how many of the first were on their way to the
/// server when it was written.
struct StoredHits
{
    std::deque<StoredHit> hits;
    std::size_t sending = 0;
};

/// A queue file's contents, or nullopt when it is not one: {"hits": [...], "sending": n}, each hit an
/// object {"hit": text, "at": seconds} or, as older versions wrote them, a bare text.
std::optional<StoredHits> ParseStoredHits(std::string_view text);

/// Hits waiting to be sent, kept in a file of the data folder so that none is lost when the app ends
/// offline. Bounded: past the capacity the oldest hits are dropped. Every change is written at once
/// (atomically); an unusable file is set aside with a warning and the queue starts empty.
///
/// The hits of a send are marked as on their way, in the file too, before the send starts. A run that
/// ends before their answer leaves the mark, and the next run drops them unsent: the server may have
/// counted them already, and it cannot tell a hit sent twice from two hits.
class StoredHitQueue
{
public:
    /// Far above a full queue of real hits; a larger file is not ours.
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

    StoredHitQueue(std::filesystem::path file, std::size_t capacity);

    /// Adds a hit at the back, dropping the oldest past the capacity (on their way or not).
    void Push(std::string hit, std::optional<std::int64_t> madeAt = std::nullopt);
    /// Up to count hits from the front, oldest first.
    std::vector<StoredHit> Front(std::size_t count) const;
    /// Marks the first count hits as on their way to the server.
    void MarkSending(std::size_t count);
    /// How many of the first hits are on their way; fewer than were marked when the cap dropped some.
    std::size_t SendingCount() const { return m_Sending; }
    /// The server took the hits on their way: they leave the queue.
    void DropSending();
    /// Their send failed: they wait for the next one.
    void UnmarkSending();
    /// Removes the hits not on their way for which stale holds; returns how many went.
    std::size_t DropStale(const std::function<bool(const StoredHit&)>& stale);

    std::size_t Size() const { return m_Hits.size(); }

private:
    void Load();
    void Store();

    std::filesystem::path m_File;
    std::size_t m_Capacity;
    std::deque<StoredHit> m_Hits;
    std::size_t m_Sending = 0;
    // A full or read-only disk fails every store alike: one warning until a store works again.
    bool m_StoringFails = false;
};

} // namespace game
