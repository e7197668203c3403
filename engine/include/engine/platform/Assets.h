#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

/// The text of a resource, or why there is none.
struct AssetText
{
    std::optional<std::string> text;
    /// Empty when text is set; otherwise one line naming the resource and the problem.
    std::string error;
};

/// The game's shipped resources, loaded by name from the assets folder.
class Assets
{
public:
    /// Far above any shipped resource; a larger file is not one of ours.
    static constexpr std::size_t MaxTextBytes = 16 * 1024 * 1024;

    /// Resources under the given folder.
    explicit Assets(std::filesystem::path root);

    /// The text of a resource, or why there is none; logs nothing. A name such as "Translations" or
    /// "levels/levels.json" is looked up as root/name, then as root/text/name.txt. Names that are
    /// empty, absolute or contain ".." are refused so no name can reach outside the assets folder.
    /// Only regular files of at most MaxTextBytes are read. A leading UTF-8 byte order mark is dropped.
    AssetText ReadText(std::string_view name) const;

    /// The text of a resource as ReadText finds it, or none with the reason as one warning.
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
