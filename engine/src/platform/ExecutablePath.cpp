#include "engine/platform/ExecutablePath.h"

#include <system_error>

namespace engine
{

std::optional<std::filesystem::path> ExecutableDirectory()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || executable.empty())
        return std::nullopt;
    return executable.parent_path();
}

std::filesystem::path InstalledFolderOr(const std::filesystem::path& relativeToExecutable,
                                        const std::filesystem::path& marker,
                                        const std::filesystem::path& fallback)
{
    const std::optional<std::filesystem::path> directory = ExecutableDirectory();
    if (!directory)
        return fallback;
    const std::filesystem::path installed = (*directory / relativeToExecutable).lexically_normal();
    std::error_code error;
    if (std::filesystem::is_regular_file(installed / marker, error))
        return installed;
    return fallback;
}

} // namespace engine
