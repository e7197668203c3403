#pragma once

#include "game/hud/Language.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace game
{

/// The text-by-text translations of the UI, one dictionary per language, read from the "Translations"
/// table: ";"-separated cells, a header naming the language of each column, then one row per text, whose
/// first cell is the text as the UI shows it in the source language.
struct TranslationTable
{
    struct TextHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    /// One language's translations by the text they replace; looked up by view, so no key is built.
    using Dictionary = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

    std::map<Language, Dictionary> languages;
};

/// Reads the table from the resource's text. Never fails: a header column of a language the game does
/// not know is logged and skipped, a row with more cells than the header is logged and cut, an empty cell
/// leaves that text untranslated, and a text with no header gives an empty table. A later column of the
/// same language replaces an earlier one.
TranslationTable ParseTranslationTable(std::string_view text);

} // namespace game
