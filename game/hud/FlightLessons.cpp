#include "game/hud/FlightLessons.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "game/hud/TextTemplate.h"
#include "game/hud/TranslationManager.h"
#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"

#include <cstdio>

namespace game
{
namespace
{
constexpr std::array<std::array<std::string_view, 2>, FlightLessons::LessonCount> kLines{{
    {"Let go of the engine:", "a free fall smashes rocks"},
    {"Hold to brake:", "the engine locks when spent"},
    {"Touch down slower", "than {0} m/s"},
}};

bool Taught(int taught, FlightLessons::Lesson lesson)
{
    return (taught & (1 << lesson)) != 0;
}

int FirstLandingMission(const LevelManager& levels)
{
    for (std::size_t index = 0; index < levels.Levels.size(); ++index)
        if (levels.Levels[index].MannedDescription != "Flyby")
            return static_cast<int>(index);
    return -1;
}
} // namespace

const std::array<std::string_view, 2>& FlightLessons::Lines(Lesson lesson)
{
    return kLines.at(static_cast<std::size_t>(lesson));
}

FlightLessons::Lesson FlightLessons::Applies(int taught, bool freeFall, float height, float holdHeight,
                                             float touchDownHeight, bool approaching)
{
    // The touchdown lesson comes last, just before the approach; higher up the braking one, once the fall
    // is low enough; from the start the letting go, until a free fall has shown what it does.
    if (approaching)
        return LessonCount;
    if (height < touchDownHeight)
        return Taught(taught, TouchDown) ? LessonCount : TouchDown;
    if (height < holdHeight)
        return Taught(taught, Hold) ? LessonCount : Hold;
    if (!Taught(taught, LetGo) && !freeFall)
        return LetGo;
    return LessonCount;
}

void FlightLessons::OnFirstFrame()
{
    m_Text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    if (engine::Text* text = m_Text.Get())
        text->SetEnabled(false);
    if (const LevelManager* levels = LevelManager::Instance())
        m_IsFirstLandingMission = levels->CurrentLevelIndex() == FirstLandingMission(*levels);
}

void FlightLessons::OnFrame()
{
    engine::Text* text = m_Text.Get();
    const LevelManager* levels = LevelManager::Instance();
    const LanderController* lander = LanderController::Instance();
    if (!text || !levels || !lander || !m_IsFirstLandingMission)
        return;
    engine::PlayerPrefs& prefs = GetEngine().Prefs();
    int taught = prefs.GetInt(StoredKey, 0);
    const bool flying = !levels->IsShowingMenu && !levels->FlightPaused() && !lander->IsLanded &&
                        !lander->IsDestroyed && !levels->ShowRestartProposal();
    const float height = lander->Owner().GetTransform().Position().y;
    const Lesson lesson = flying ? Applies(taught, levels->IsFreefallActivated(), height, HoldHeight,
                                           TouchDownHeight, levels->ApproachingPlanet)
                                 : LessonCount;
    if (lesson != m_Shown)
    {
        // Stored with the attempt's progress, when the level manager flushes at the attempt's end.
        if (m_Shown != LessonCount && m_ShownSeconds >= GlimpseSeconds)
            prefs.SetInt(StoredKey, taught |= 1 << m_Shown);
        m_Shown = lesson;
        m_ShownSeconds = 0.0f;
        if (lesson != LessonCount)
            Show(lesson, levels->CurrentLevel().CollisionSpeed);
    }
    if (text->Enabled() != (lesson != LessonCount))
        text->SetEnabled(lesson != LessonCount);
    if (lesson == LessonCount)
        return;
    m_ShownSeconds += levels->UnscaledDeltaTime();
    if (m_ShownSeconds >= ReadingSeconds)
        prefs.SetInt(StoredKey, taught | (1 << lesson));
}

void FlightLessons::Show(Lesson lesson, float limit)
{
    engine::Text* text = m_Text.Get();
    const TranslationManager* translation = TranslationManager::Instance();
    std::string shown;
    for (std::string_view line : Lines(lesson))
    {
        if (!shown.empty())
            shown += '\n';
        shown += translation ? translation->Translate(line) : line;
    }
    char number[16];
    std::snprintf(number, sizeof number, "%.1f", static_cast<double>(limit));
    text->SetText(FillTemplateSlot(shown, number));
}

} // namespace game
