#include "engine/platform/Log.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine
{
namespace
{

struct ListenerEntry
{
    LogListenerId id;
    LogListener listener;
};

using ListenerList = std::vector<ListenerEntry>;

struct LogState
{
    std::mutex mutex;
    std::shared_ptr<const ListenerList> listeners = std::make_shared<const ListenerList>();
    LogListenerId nextId = 1;
    std::atomic<bool> stderrEnabled = true;
};

LogState& State()
{
    static LogState state;
    return state;
}

std::shared_ptr<const ListenerList> CurrentListeners()
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.listeners;
}

void WriteToStderr(LogLevel level, std::string_view text)
{
    // One fwrite per line keeps lines from different threads whole.
    std::string line;
    line.reserve(Log::Prefix(level).size() + text.size() + 1);
    line.append(Log::Prefix(level)).append(text).push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace

void Log::Write(LogLevel level, std::string_view text)
{
    if (IsStderrEnabled())
    {
        WriteToStderr(level, text);
    }
    const std::shared_ptr<const ListenerList> listeners = CurrentListeners();
    for (const ListenerEntry& entry : *listeners)
    {
        entry.listener(level, text);
    }
}

void Log::SetStderrEnabled(bool enabled)
{
    State().stderrEnabled = enabled;
}

bool Log::IsStderrEnabled()
{
    return State().stderrEnabled;
}

LogListenerId Log::AddListener(LogListener listener)
{
    if (!listener)
    {
        return NoLogListener;
    }
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    auto updated = std::make_shared<ListenerList>(*state.listeners);
    const LogListenerId id = state.nextId++;
    updated->push_back({id, std::move(listener)});
    state.listeners = std::move(updated);
    return id;
}

void Log::RemoveListener(LogListenerId id)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    auto updated = std::make_shared<ListenerList>();
    for (const ListenerEntry& entry : *state.listeners)
    {
        if (entry.id != id)
        {
            updated->push_back(entry);
        }
    }
    state.listeners = std::move(updated);
}

std::string_view Log::Prefix(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Info:
        return "[info] ";
    case LogLevel::Warning:
        return "[warning] ";
    case LogLevel::Error:
        return "[error] ";
    }
    return "[unknown] ";
}

} // namespace engine
