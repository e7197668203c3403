#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

/// The name of the stored preferences file inside the data directory.
inline constexpr std::string_view PrefsFileName = "prefs.json";

/// The folder the game keeps its saved data in: the command-line value if given, else
/// SOFTLAND_DATA_DIR if set, else $XDG_DATA_HOME/softland if that is an absolute path,
/// else $HOME/.local/share/softland (HOME falling back to the account's home folder).
std::filesystem::path ResolveDataDirectory(std::optional<std::string> commandLineOverride);

} // namespace engine
