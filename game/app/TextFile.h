#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace game
{

/// The whole text of a file given on the command line, or nullopt when it is missing, is a folder or
/// cannot be read to its end. Pipes are files too, so `--script <(...)` works.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

} // namespace game
