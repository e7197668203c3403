#pragma once

#include "engine/math/Random.h"
#include "game/app/AutopilotDescent.h"

#include <cstdint>
#include <deque>
#include <optional>

namespace game
{

/// The hands of a person new to the game: the descent plan of the expert pilot, but read off wrongly and
/// acted on late. Each attempt has its own misjudgements (the height and the speed seen, the speed aimed
/// at on the pad, the reaction time), every frame its own small error in the speed seen, and in the
/// obstacle field a nervous tap on the engine now and then, which ends the free fall that would have
/// carried the lander through the rocks. Over the ground of a landing by hand, where the engine is many
/// times stronger, it taps the engine and waits to see what the tap did. All of it comes from one seeded
/// generator, so a run repeats.
class NovicePilot
{
public:
    explicit NovicePilot(std::uint64_t seed);

    /// Draws the misjudgements of a new attempt and forgets what the hands were about to do.
    void BeginAttempt();
    /// Whether the engine fires this frame, given what the lander shows and the run's real time. A reader
    /// of the field may advise a brake for the obstacle `obstacle` ahead (0: none); the novice notices
    /// each obstacle only now and then, and acts on the advice late, like on anything else.
    bool EngineHeld(const DescentReading& reading, double realNow, std::optional<bool> advice = std::nullopt,
                    std::uint64_t obstacle = 0);

private:
    /// What the novice decides now, before the hands carry it out.
    bool Decide(const DescentReading& reading, double realNow, std::optional<bool> advice);
    bool NervousTap(const DescentReading& reading, double realNow);
    /// Whether the fall looks too fast for the pad, as this novice sees it.
    bool TooFast(const DescentReading& reading);
    bool LandingTap(bool tooFast, double realNow);

    /// A decision on its way to the hands.
    struct Decision
    {
        double madeAt = 0.0;
        bool fire = false;
    };

    engine::Random m_Random;
    double m_ReactionSeconds = 0.0;
    float m_HeightJudgement = 1.0f;
    float m_SpeedJudgement = 1.0f;
    float m_TouchdownShare = 1.0f;
    float m_LandingTapSeconds = 0.0f;
    float m_Attention = 1.0f;
    std::uint64_t m_Obstacle = 0;
    bool m_Noticed = false;
    std::deque<Decision> m_Pending;
    bool m_Held = false;
    double m_LastFrameAt = -1.0;
    double m_TapEndsAt = -1.0;
    double m_NextLandingTapAt = -1.0;
};

} // namespace game
