#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Assets;
}

namespace game
{

/// One exact size of screenshot, and the subfolder its files go to.
struct ScreenshotSettings
{
    std::string DirectoryName;
    int Width = 0;
    int Height = 0;
};

/// The sizes read from a settings file, in order, or why the file was refused.
struct ScreenshotSettingsResult
{
    std::vector<ScreenshotSettings> sizes;
    /// Empty when the file was accepted; otherwise the fault, naming the file, the size and the field.
    std::string error;
};

/// The set used when --screenshots names none.
inline constexpr const char* DefaultScreenshotSet = "AppStores";

/// Reads and checks a settings file: {"sizes": [{"DirectoryName": "...", "Width": W, "Height": H}, ...]}.
/// A folder name is one plain name (letters, digits, '-', '_', '.'), so no size can write outside the
/// screenshot folder. `sourceName` labels the messages.
ScreenshotSettingsResult ParseScreenshotSettings(std::string_view jsonText, std::string_view sourceName);

/// Reads the shipped set of that name (assets/screenshots/<name>.json); a name that is not one plain name
/// is refused before any file is looked up.
ScreenshotSettingsResult LoadScreenshotSettings(const engine::Assets& assets, std::string_view setName);

/// Whether a name is one plain file or folder name: letters, digits, '-', '_' and '.', not "." or "..".
bool IsPlainName(std::string_view name);

} // namespace game
