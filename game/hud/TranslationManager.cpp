#include "game/hud/TranslationManager.h"

#include "engine/runtime/Engine.h"
#include "engine/runtime/PersistentSingleton.h"
#include "game/hud/LanguageIds.h"

#include <optional>

namespace game
{
namespace
{
constexpr std::string_view kResourceName = "Translations";
} // namespace

void TranslationManager::OnCreate()
{
    if (!engine::ClaimPersistentSingleton(s_Instance, *this, engine::DuplicateRemoval::Component))
        return;
    LoadTextsFromResources();
    SetLanguage(ReportedDeviceLanguage);
}

Language TranslationManager::GetLanguageFromLanguageId(std::string_view id)
{
    return LanguageFromId(id);
}

void TranslationManager::LoadTextsFromResources()
{
    const std::optional<std::string> text = GetEngine().GetAssets().LoadText(kResourceName);
    m_LanguagesToDictionaries = ParseTranslationTable(text.value_or("")).languages;
}

void TranslationManager::SetLanguage(Language language)
{
    if (language == Language::Chinese)
        language = Language::ChineseSimplified;
    m_CurrentLanguage = m_LanguagesToDictionaries.contains(language) ? language : Language::English;
}

std::string_view TranslationManager::Translate(std::string_view text) const
{
    const auto table = m_LanguagesToDictionaries.find(m_CurrentLanguage);
    if (table == m_LanguagesToDictionaries.end())
        return text;
    const auto entry = table->second.find(text);
    return entry == table->second.end() ? text : std::string_view(entry->second);
}

} // namespace game
