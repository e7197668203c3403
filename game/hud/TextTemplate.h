#pragma once

#include <string>
#include <string_view>

namespace game
{

/// Where a translated line takes its number: the UI's template texts write "{0}" for it.
inline constexpr std::string_view TemplateSlot = "{0}";

/// The (translated) template with its first slot replaced by the value; a template without a slot stays
/// as it is, so a translation that dropped the slot still shows its words.
inline std::string FillTemplateSlot(std::string_view translatedTemplate, std::string_view value)
{
    std::string line(translatedTemplate);
    if (const std::size_t at = line.find(TemplateSlot); at != std::string::npos)
        line.replace(at, TemplateSlot.size(), value);
    return line;
}

} // namespace game
