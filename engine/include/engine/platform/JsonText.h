#pragma once

#include <string>
#include <string_view>
#include <vector>

// Checks on JSON text that people write: the files of the game and its tools.
namespace engine
{

/// A key written more than once in one JSON object.
struct JsonDuplicateKey
{
    /// Where the object is: the keys and array indices leading to it from the top; empty for the top object.
    std::vector<std::string> path;
    /// The key written again.
    std::string key;
};

/// Every key repeated within its object, in the order the repeats appear; one entry per repeat.
///
/// JSON readers keep one of the values silently, so files people write are checked with this first.
/// Text that is not valid JSON gives the repeats found before the fault; the caller's own parse
/// reports the fault.
std::vector<JsonDuplicateKey> FindDuplicateJsonKeys(std::string_view text);

/// The path as a JSON pointer ("/levels/3"), or "the top level" when it is empty.
std::string DescribeJsonPath(const std::vector<std::string>& path);

/// A JSON reader's error message (its what()) without the library's "[json.exception...] " tag: what is
/// left names the line and column, or the number out of range, and the cause.
std::string JsonErrorDetail(std::string_view what);

} // namespace engine
