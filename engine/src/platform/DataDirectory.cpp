#include "engine/platform/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace engine
{
namespace
{

std::optional<std::string> NonEmptyEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
    {
        return std::nullopt;
    }
    return std::string(value);
}

std::optional<std::filesystem::path> AccountHomeFolder()
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr || *found->pw_dir == '\0')
    {
        return std::nullopt;
    }
    return std::filesystem::path(found->pw_dir);
}

std::filesystem::path HomeFolder()
{
    if (const std::optional<std::string> home = NonEmptyEnvironment("HOME"))
    {
        return *home;
    }
    if (std::optional<std::filesystem::path> accountHome = AccountHomeFolder())
    {
        return *accountHome;
    }
    // With no home at all the data lands below the working folder rather than nowhere.
    std::error_code ignored;
    return std::filesystem::current_path(ignored);
}

} // namespace

std::filesystem::path ResolveDataDirectory(std::optional<std::string> commandLineOverride)
{
    if (commandLineOverride && !commandLineOverride->empty())
    {
        return *commandLineOverride;
    }
    if (const std::optional<std::string> fromEnvironment = NonEmptyEnvironment("SOFTLAND_DATA_DIR"))
    {
        return *fromEnvironment;
    }
    if (const std::optional<std::string> xdgDataHome = NonEmptyEnvironment("XDG_DATA_HOME"))
    {
        const std::filesystem::path base(*xdgDataHome);
        if (base.is_absolute())
        {
            return base / "softland";
        }
    }
    return HomeFolder() / ".local" / "share" / "softland";
}

} // namespace engine
