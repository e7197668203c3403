#include "game/hud/AwardWords.h"

#include "game/hud/TranslationManager.h"

namespace game::AwardWords
{

std::string_view Translated(std::string_view word)
{
    const TranslationManager* translations = TranslationManager::Instance();
    return translations ? translations->Translate(word) : word;
}

} // namespace game::AwardWords
