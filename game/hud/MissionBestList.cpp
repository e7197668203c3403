#include "game/hud/MissionBestList.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "game/mission/LevelManager.h"

#include <algorithm>
#include <string>

namespace game
{

void MissionBestList::OnFirstFrame()
{
    m_Text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
}

void MissionBestList::OnFrame()
{
    engine::Text* text = m_Text.Get();
    const LevelManager* levels = LevelManager::Instance();
    if (!text || !levels || !levels->ShowClosingScreen())
        return;
    std::string lines;
    const int last = std::min(Last, static_cast<int>(levels->Levels.size()));
    for (int level = First; level < last; ++level)
    {
        const std::optional<int> best = levels->StoredHighScore(level);
        if (!best)
            continue;
        if (!lines.empty())
            lines += '\n';
        lines += std::to_string(level + 1) + "  " +
                 levels->Levels[static_cast<std::size_t>(level)].MissionName + "  " + std::to_string(*best);
    }
    if (lines != text->GetText())
        text->SetText(std::move(lines));
}

} // namespace game
