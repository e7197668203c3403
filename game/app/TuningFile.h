#pragma once

#include <map>
#include <string>

namespace game
{

/// The values of a tuning file, or why it was refused (error is then not empty).
struct TuningFileResult
{
    /// Each key's value as text, as the remote service keeps it; true and false read as "1" and "0".
    std::map<std::string, std::string> values;
    std::string error;
};

/// Reads the text of a tuning file: one JSON object whose values are numbers, texts or booleans. A repeated
/// key keeps its last value, with a warning. `path` names the file in the messages.
TuningFileResult ParseTuningFile(const std::string& path, const std::string& text);

} // namespace game
