#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

/// The game's shipped resources, loaded by name from the assets folder.
class Assets
{
public:
    /// Resources under the given folder.
    explicit Assets(std::filesystem::path root);

    /// The text of a resource, or none (with a warning) when it is missing or the name is not
    /// allowed. A name such as "Translations" or "levels/levels.json" is looked up as
    /// root/name, then as root/text/name.txt. Names that are empty, absolute or contain ".."
    /// are refused so no name can reach outside the assets folder. A leading UTF-8 byte order
    /// mark is dropped.
    std::optional<std::string> LoadText(std::string_view name) const;

    /// The assets folder.
    std::filesystem::path Root() const { return m_Root; }

private:
    std::filesystem::path m_Root;
};

/// The assets folder: the override if given, else SOFTLAND_ASSETS if set, else the built-in fallback.
std::filesystem::path ResolveAssetsRoot(std::optional<std::string> override,
                                        std::filesystem::path builtInFallback);

} // namespace engine
