#pragma once

#include <filesystem>
#include <optional>

namespace engine
{

/// The folder that holds the running program, or none where the system does not say.
std::optional<std::filesystem::path> ExecutableDirectory();

/// A data folder installed beside the program, at `relativeToExecutable` from its folder (for example
/// "../share/game"), when it holds `marker`; else the fallback. An installed copy then finds its data
/// wherever it was installed to, and a build tree keeps using its source folder.
std::filesystem::path InstalledFolderOr(const std::filesystem::path& relativeToExecutable,
                                        const std::filesystem::path& marker,
                                        const std::filesystem::path& fallback);

} // namespace engine
