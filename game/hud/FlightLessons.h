#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <string>
#include <string_view>

namespace engine
{
class Text;
} // namespace engine

namespace game
{

/// The three things a new player must learn, taught in the first landing mission in a lane just under the
/// falling lander (the approach, which sweeps the lander across the screen, has no lesson), each at the
/// moment it applies: let go (a free fall smashes rocks), hold (the engine brakes, on a budget that
/// locks when spent), touch down slower than the limit. Each is taught once per player: the stored
/// "TaughtLessons" keeps a bit per lesson, set once the lesson has been on screen long enough to read.
class FlightLessons final : public engine::ComponentOf<FlightLessons>
{
public:
    enum Lesson
    {
        LetGo,
        Hold,
        TouchDown,
        LessonCount,
    };

    static constexpr std::string_view StoredKey = "TaughtLessons";
    /// Seconds a lesson stays up before it counts as taught.
    float ReadingSeconds = 3.0f;
    /// A lesson that was up at least this long counts as taught when it stops applying.
    float GlimpseSeconds = 1.0f;
    /// Below this height above the pad the braking lesson applies; below the second, the touchdown's.
    float HoldHeight = 150.0f;
    float TouchDownHeight = 60.0f;

    /// The untranslated lines of a lesson; "{0}" in the touchdown lesson stands for the landing limit.
    static const std::array<std::string_view, 2>& Lines(Lesson lesson);
    /// The lesson that applies now, given what is already taught and the flight's state; LessonCount for
    /// none.
    static Lesson Applies(int taught, bool freeFall, float height, float holdHeight, float touchDownHeight,
                          bool approaching);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Show(Lesson lesson, float limit);

    engine::Ref<engine::Text> m_Text;
    bool m_IsFirstLandingMission = false;
    Lesson m_Shown = LessonCount;
    float m_ShownSeconds = 0.0f;
};

} // namespace game
