#pragma once

namespace game
{

/// A language the device may report, as far as the translations care: the eleven languages of the UI,
/// Chinese with no script given, and everything else.
enum class Language
{
    English,
    Polish,
    Spanish,
    Italian,
    German,
    French,
    Russian,
    Portuguese,
    Turkish,
    ChineseSimplified,
    ChineseTraditional,
    Chinese,
    Unknown,
};

} // namespace game
