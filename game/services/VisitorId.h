#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game
{

/// Whether the text is an id as VisitorId makes them: 16 lowercase hexadecimal digits.
bool IsVisitorId(std::string_view text);

/// The id an id file holds (its first line), or nullopt when it holds none.
std::optional<std::string> ParseVisitorIdFile(std::string_view text);

/// The device's anonymous id kept in the file: read when it holds one, else a new random one that is
/// stored (atomically) for later runs. A damaged file is set aside with a warning; it and an unwritable
/// one still give an id for this run.
std::string LoadOrCreateVisitorId(const std::filesystem::path& file);

} // namespace game
