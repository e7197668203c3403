#include "game/services/StoredHitQueue.h"

#include "engine/platform/AtomicFileWriter.h"
#include "engine/platform/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace game
{

StoredHitQueue::StoredHitQueue(std::filesystem::path file, std::size_t capacity)
    : m_File(std::move(file)), m_Capacity(std::max<std::size_t>(1, capacity))
{
    Load();
}

void StoredHitQueue::Push(std::string hit)
{
    m_Hits.push_back(std::move(hit));
    while (m_Hits.size() > m_Capacity)
    {
        m_Hits.pop_front();
        ++m_Removed;
    }
    Store();
}

std::vector<std::string> StoredHitQueue::Front(std::size_t count) const
{
    const std::size_t taken = std::min(count, m_Hits.size());
    return {m_Hits.begin(), m_Hits.begin() + static_cast<std::ptrdiff_t>(taken)};
}

void StoredHitQueue::DropFront(std::size_t count)
{
    const std::size_t dropped = std::min(count, m_Hits.size());
    m_Hits.erase(m_Hits.begin(), m_Hits.begin() + static_cast<std::ptrdiff_t>(dropped));
    m_Removed += dropped;
    Store();
}

void StoredHitQueue::Load()
{
    std::ifstream file(m_File, std::ios::binary);
    if (!file)
        return;
    std::ostringstream text;
    text << file.rdbuf();
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    const bool usable = !json.is_discarded() && json.is_object() && json.contains("hits") &&
                        json["hits"].is_array() &&
                        std::all_of(json["hits"].begin(), json["hits"].end(),
                                    [](const nlohmann::json& hit) { return hit.is_string(); });
    if (!usable)
    {
        // Kept beside, not deleted: whoever looks into it may still want what it held.
        std::filesystem::path aside = m_File;
        aside += ".damaged";
        std::error_code ignored;
        std::filesystem::rename(m_File, aside, ignored);
        engine::Log::Warning("The waiting hits in " + m_File.string() + " are damaged; moved aside to " +
                             aside.string());
        return;
    }
    for (const nlohmann::json& hit : json["hits"])
        m_Hits.push_back(hit.get<std::string>());
    while (m_Hits.size() > m_Capacity)
        m_Hits.pop_front();
}

void StoredHitQueue::Store() const
{
    const nlohmann::json json = {{"hits", m_Hits}};
    const engine::AtomicFileWriter writer(m_File);
    const engine::AtomicFileWriter::Result result =
        writer.Write(json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (!result.written)
        engine::Log::Warning("Could not store the waiting hits: " + result.error);
}

} // namespace game
