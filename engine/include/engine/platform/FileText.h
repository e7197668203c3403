#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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

/// The first "<file>.corrupt", "<file>.corrupt.1", ... that does not exist yet.
std::filesystem::path FreeCorruptName(const std::filesystem::path& file);

/// Moves a stored file that cannot be used to FreeCorruptName(file), kept for whoever wants to look into
/// it, and warns once: "<kind> <file> is unusable because <reason>; moved it to <copy>. <consequence>".
void SetAsideStoredFile(const std::filesystem::path& file, std::string_view kind, std::string_view reason,
                        std::string_view consequence);

/// Reads a file the game keeps in its data folder: a regular file of at most maxBytes (ReadRegularFileText).
/// Anything else in its place (a folder, a FIFO, a device or a link to one, a file too large) is set aside
/// as SetAsideStoredFile does and gives nothing, as does a missing file (quietly).
std::optional<std::string> ReadStoredFile(const std::filesystem::path& file, std::size_t maxBytes,
                                          std::string_view kind, std::string_view consequence);

} // namespace engine
