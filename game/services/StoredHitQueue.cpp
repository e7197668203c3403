#include "game/services/StoredHitQueue.h"

#include "engine/platform/AtomicFileWriter.h"
#include "engine/platform/FileText.h"
#include "engine/platform/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace game
{
namespace
{
std::optional<StoredHit> ParseHit(const nlohmann::json& json)
{
    if (json.is_string())
        return StoredHit{json.get<std::string>(), std::nullopt};
    if (!json.is_object() || !json.contains("hit") || !json["hit"].is_string())
        return std::nullopt;
    StoredHit hit{json["hit"].get<std::string>(), std::nullopt};
    if (json.contains("at"))
    {
        if (!json["at"].is_number_integer())
            return std::nullopt;
        hit.madeAt = json["at"].get<std::int64_t>();
    }
    return hit;
}

// The system's reason at the end of a write error ("could not create <temporary file>: <reason>"): the
// temporary file is the writer's business, the player knows only the queue file.
std::string_view SystemReason(std::string_view error)
{
    const std::size_t colon = error.rfind(": ");
    return colon == std::string_view::npos ? error : error.substr(colon + 2);
}

nlohmann::json HitJson(const StoredHit& hit)
{
    nlohmann::json json = {{"hit", hit.text}};
    if (hit.madeAt)
        json["at"] = *hit.madeAt;
    return json;
}
} // namespace

std::optional<StoredHits> ParseStoredHits(std::string_view text)
{
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("hits") || !json["hits"].is_array())
        return std::nullopt;
    StoredHits stored;
    for (const nlohmann::json& entry : json["hits"])
    {
        std::optional<StoredHit> hit = ParseHit(entry);
        if (!hit)
            return std::nullopt;
        stored.hits.push_back(std::move(*hit));
    }
    if (json.contains("sending"))
    {
        const nlohmann::json& sending = json["sending"];
        if (!sending.is_number_unsigned() || sending.get<std::uint64_t>() > stored.hits.size())
            return std::nullopt;
        stored.sending = static_cast<std::size_t>(sending.get<std::uint64_t>());
    }
    return stored;
}

StoredHitQueue::StoredHitQueue(std::filesystem::path file, std::size_t capacity)
    : m_File(std::move(file)), m_Capacity(std::max<std::size_t>(1, capacity))
{
    Load();
}

void StoredHitQueue::Push(std::string hit, std::optional<std::int64_t> madeAt)
{
    m_Hits.push_back({std::move(hit), madeAt});
    while (m_Hits.size() > m_Capacity)
    {
        m_Hits.pop_front();
        // A hit the cap takes from a send on its way is gone already; its answer must not take another.
        m_Sending -= m_Sending > 0 ? 1 : 0;
    }
    Store();
}

std::vector<StoredHit> StoredHitQueue::Front(std::size_t count) const
{
    const std::size_t taken = std::min(count, m_Hits.size());
    return {m_Hits.begin(), m_Hits.begin() + static_cast<std::ptrdiff_t>(taken)};
}

void StoredHitQueue::MarkSending(std::size_t count)
{
    m_Sending = std::min(count, m_Hits.size());
    Store();
}

void StoredHitQueue::DropSending()
{
    m_Hits.erase(m_Hits.begin(), m_Hits.begin() + static_cast<std::ptrdiff_t>(m_Sending));
    m_Sending = 0;
    Store();
}

void StoredHitQueue::UnmarkSending()
{
    m_Sending = 0;
    Store();
}

std::size_t StoredHitQueue::DropStale(const std::function<bool(const StoredHit&)>& stale)
{
    const auto waiting = m_Hits.begin() + static_cast<std::ptrdiff_t>(m_Sending);
    const auto kept = std::remove_if(waiting, m_Hits.end(), stale);
    const auto dropped = static_cast<std::size_t>(m_Hits.end() - kept);
    if (dropped == 0)
        return 0;
    m_Hits.erase(kept, m_Hits.end());
    Store();
    return dropped;
}

void StoredHitQueue::Load()
{
    constexpr std::string_view kKind = "Waiting hits file";
    constexpr std::string_view kConsequence = "The queue starts empty.";
    const std::optional<std::string> text =
        engine::ReadStoredFile(m_File, kMaxFileBytes, kKind, kConsequence);
    if (!text)
        return;
    std::optional<StoredHits> stored = ParseStoredHits(*text);
    if (!stored)
    {
        engine::SetAsideStoredFile(m_File, kKind, "it is not a list of hits", kConsequence);
        return;
    }
    m_Hits = std::move(stored->hits);
    if (stored->sending > 0)
    {
        m_Hits.erase(m_Hits.begin(), m_Hits.begin() + static_cast<std::ptrdiff_t>(stored->sending));
        engine::Log::Warning(std::to_string(stored->sending) + " hits of " + m_File.string() +
                             " were on their way when the game last ended; they are not sent again, as the "
                             "server may have counted them");
    }
    const bool overCapacity = m_Hits.size() > m_Capacity;
    while (m_Hits.size() > m_Capacity)
        m_Hits.pop_front();
    if (stored->sending > 0 || overCapacity)
        Store();
}

void StoredHitQueue::Store()
{
    nlohmann::json hits = nlohmann::json::array();
    for (const StoredHit& hit : m_Hits)
        hits.push_back(HitJson(hit));
    nlohmann::json json = {{"hits", std::move(hits)}};
    if (m_Sending > 0)
        json["sending"] = m_Sending;
    const engine::AtomicFileWriter writer(m_File);
    const engine::AtomicFileWriter::Result result =
        writer.Write(json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (!result.written && !m_StoringFails)
        engine::Log::Warning("Could not store the waiting hits in " + m_File.string() + " (" +
                             std::string(SystemReason(result.error)) +
                             "); they are kept for this run only, until a store succeeds");
    m_StoringFails = !result.written;
}

} // namespace game
