#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/hud/Language.h"
#include "game/hud/TranslationTable.h"

#include <map>
#include <string>
#include <string_view>

namespace game
{

/// Translates the UI's texts into the device's language. It survives every scene load; at creation it
/// reads the "Translations" text resource, a ";"-separated table whose header names the language of each
/// column and whose rows start with the text as the UI shows it in the source language.
class TranslationManager : public engine::ComponentOf<TranslationManager>
{
public:
    /// The live manager, or nullptr.
    static TranslationManager* Instance() { return s_Instance.Get(); }

    /// The language the device reports, which the manager takes at its creation; set by the scene's builder.
    Language ReportedDeviceLanguage = Language::Unknown;

    /// The current language's translation of the text, or the text itself when it has none. The view
    /// points into the manager's tables or at the argument, so nothing is built for a text left as it is.
    std::string_view Translate(std::string_view text) const;
    /// Chooses the language of Translate: plain Chinese counts as simplified, and a language without a
    /// column falls back to English.
    void SetLanguage(Language language);
    /// Builds the tables from the "Translations" resource, replacing any built before.
    void LoadTextsFromResources();
    /// The language of a column id, compared in lower case; Unknown for an id the game does not know.
    static Language GetLanguageFromLanguageId(std::string_view id);

    /// The language Translate uses.
    Language CurrentLanguage() const { return m_CurrentLanguage; }

protected:
    void OnCreate() override;

private:
    static inline engine::Ref<TranslationManager> s_Instance;

    Language m_CurrentLanguage = Language::English;
    std::map<Language, TranslationTable::Dictionary> m_LanguagesToDictionaries;
};

} // namespace game
