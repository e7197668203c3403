#include "engine/platform/LogCapture.h"

#include <algorithm>
#include <mutex>

namespace engine
{

struct LogCapture::Recording
{
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

LogCapture::LogCapture(bool silenceStderr)
    : m_Recording(std::make_shared<Recording>()), m_RestoreStderr(silenceStderr),
      m_StderrWasEnabled(Log::IsStderrEnabled())
{
    if (silenceStderr)
    {
        Log::SetStderrEnabled(false);
    }
    m_ListenerId = Log::AddListener(
        [recording = m_Recording](LogLevel level, std::string_view text)
        {
            std::lock_guard lock(recording->mutex);
            recording->entries.push_back({level, std::string(text)});
        });
}

LogCapture::~LogCapture()
{
    Log::RemoveListener(m_ListenerId);
    if (m_RestoreStderr)
    {
        Log::SetStderrEnabled(m_StderrWasEnabled);
    }
}

std::vector<LogEntry> LogCapture::Entries() const
{
    std::lock_guard lock(m_Recording->mutex);
    return m_Recording->entries;
}

bool LogCapture::Contains(LogLevel level, std::string_view exactText) const
{
    return Count(level, exactText) > 0;
}

std::size_t LogCapture::Count(LogLevel level) const
{
    std::lock_guard lock(m_Recording->mutex);
    return static_cast<std::size_t>(std::count_if(m_Recording->entries.begin(), m_Recording->entries.end(),
                                                  [level](const LogEntry& entry)
                                                  { return entry.level == level; }));
}

std::size_t LogCapture::Count(LogLevel level, std::string_view exactText) const
{
    std::lock_guard lock(m_Recording->mutex);
    return static_cast<std::size_t>(std::count_if(
        m_Recording->entries.begin(), m_Recording->entries.end(),
        [&](const LogEntry& entry) { return entry.level == level && entry.text == exactText; }));
}

void LogCapture::Clear()
{
    std::lock_guard lock(m_Recording->mutex);
    m_Recording->entries.clear();
}

} // namespace engine
