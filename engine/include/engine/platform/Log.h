#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace engine
{

/// How serious a debug log line is.
enum class LogLevel
{
    Info,
    Warning,
    Error
};

/// Identifies a log listener so it can be removed again.
using LogListenerId = std::uint64_t;

/// The id AddListener gives an empty listener, which it does not add.
inline constexpr LogListenerId NoLogListener = 0;

/// Receives every line written to the log.
using LogListener = std::function<void(LogLevel, std::string_view)>;

/// The engine's debug log. Lines go to stderr (unless silenced) and to every listener.
///
/// Meant for the main thread, but a worker thread may log too: the listener list is swapped
/// under a lock and listeners are called outside it, so a listener may log or remove itself.
class Log
{
public:
    /// Writes an information line.
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    /// Writes a warning line.
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    /// Writes an error line.
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    /// Writes a line at the given level.
    static void Write(LogLevel level, std::string_view text);

    /// Turns the stderr copy of each line on or off; listeners are called either way.
    static void SetStderrEnabled(bool enabled);
    /// Whether lines are copied to stderr.
    static bool IsStderrEnabled();

    /// Adds a listener called for every later line; returns the id that removes it.
    static LogListenerId AddListener(LogListener listener);
    /// Removes a listener; an unknown id is ignored.
    static void RemoveListener(LogListenerId id);

    /// The short prefix a line of this level carries on stderr, e.g. "[warning] ".
    static std::string_view Prefix(LogLevel level);
};

} // namespace engine
