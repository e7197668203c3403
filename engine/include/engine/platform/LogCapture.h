#pragma once

#include "engine/platform/Log.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// One line recorded by a LogCapture.
struct LogEntry
{
    LogLevel level = LogLevel::Info;
    std::string text;

    friend bool operator==(const LogEntry&, const LogEntry&) = default;
};

/// Records every log line written while it lives, so a test can check what was logged.
class LogCapture
{
public:
    /// Starts recording; with silenceStderr the lines stay off stderr until this capture ends.
    explicit LogCapture(bool silenceStderr = true);
    /// Stops recording and restores the stderr setting it found.
    ~LogCapture();

    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// The recorded lines in the order they were written.
    std::vector<LogEntry> Entries() const;
    /// Whether a line of this level with exactly this text was recorded.
    bool Contains(LogLevel level, std::string_view exactText) const;
    /// How many lines of this level were recorded.
    std::size_t Count(LogLevel level) const;
    /// How many lines of this level with exactly this text were recorded.
    std::size_t Count(LogLevel level, std::string_view exactText) const;
    /// Forgets what was recorded so far.
    void Clear();

private:
    struct Recording;

    // Shared with the listener so a line logged by another thread during destruction stays safe.
    std::shared_ptr<Recording> m_Recording;
    LogListenerId m_ListenerId = NoLogListener;
    bool m_RestoreStderr = false;
    bool m_StderrWasEnabled = true;
};

} // namespace engine
