#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine
{

/// The whole text of a file, or why there is none.
struct FileText
{
    std::optional<std::string> text;
    /// Empty when text is set; otherwise a phrase to follow the file's name, such as "is a folder, not a
    /// file" or "is larger than 1048576 bytes".
    std::string problem;
    /// Nothing is at the path (or a part of it is not a folder).
    bool missing = false;
};

/// Reads a regular file of at most maxBytes. A folder, FIFO, device or socket in its place is refused by
/// its type without waiting on it.
FileText ReadRegularFileText(const std::filesystem::path& path, std::size_t maxBytes);

/// Reads a regular file, a pipe or a device to its end, refusing it as soon as it passes maxBytes (so
/// /dev/zero ends too); a folder is refused. A pipe is waited on, as a reader of `<(...)` expects.
FileText ReadFileOrPipeText(const std::filesystem::path& path, std::size_t maxBytes);

/// Reads an open descriptor (standard input, say) to its end, refusing it past maxBytes. The descriptor
/// stays open.
FileText ReadDescriptorText(int descriptor, std::size_t maxBytes);

} // namespace engine
