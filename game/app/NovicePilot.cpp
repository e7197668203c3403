#include "game/app/NovicePilot.h"

namespace game
{
namespace
{
// Its own stream, so that the pilot's draws do not shift the game's own random numbers of the same seed.
constexpr std::uint64_t kNoviceStream = 0x6e6f76;
// From the sight of a change to the thumb moving, in real seconds: slow for a game, usual for a first go.
constexpr float kFastestReaction = 0.12f;
constexpr float kSlowestReaction = 0.35f;
// Heights look larger than they are more often than smaller: the novice brakes late rather than early.
constexpr float kHeightJudgementLow = 0.85f;
constexpr float kHeightJudgementHigh = 1.25f;
// And a fast fall looks slower than it is.
constexpr float kSpeedJudgementLow = 0.85f;
constexpr float kSpeedJudgementHigh = 1.1f;
// The speed aimed at on the pad, as a share of the landing limit: never above it, rarely well under it.
constexpr float kTouchdownShareLow = 0.3f;
constexpr float kTouchdownShareHigh = 1.0f;
// The speed seen wavers from frame to frame by up to this share.
constexpr float kSpeedWaver = 0.08f;
// High in the obstacle field, a nervous tap on the engine comes about this often, in real seconds...
constexpr double kSecondsBetweenTaps = 20.0;
constexpr float kNervousAboveHeight = 150.0f;
// ... and lasts this long.
constexpr float kShortestTap = 0.1f;
constexpr float kLongestTap = 0.4f;
// Over the ground of a landing by hand the novice taps the engine for this long, then watches.
constexpr float kShortestLandingTap = 0.04f;
constexpr float kLongestLandingTap = 0.12f;
// The share of the rocks in its way whose danger the novice sees in time: its attention this attempt.
constexpr float kLeastAttention = 0.55f;
constexpr float kMostAttention = 1.0f;
} // namespace

NovicePilot::NovicePilot(std::uint64_t seed) : m_Random(seed, kNoviceStream)
{
    BeginAttempt();
}

void NovicePilot::BeginAttempt()
{
    m_ReactionSeconds = m_Random.Range(kFastestReaction, kSlowestReaction);
    m_HeightJudgement = m_Random.Range(kHeightJudgementLow, kHeightJudgementHigh);
    m_SpeedJudgement = m_Random.Range(kSpeedJudgementLow, kSpeedJudgementHigh);
    m_TouchdownShare = m_Random.Range(kTouchdownShareLow, kTouchdownShareHigh);
    m_LandingTapSeconds = m_Random.Range(kShortestLandingTap, kLongestLandingTap);
    m_Attention = m_Random.Range(kLeastAttention, kMostAttention);
    m_Obstacle = 0;
    m_Noticed = false;
    m_Pending.clear();
    m_Held = false;
    m_LastFrameAt = -1.0;
    m_TapEndsAt = -1.0;
    m_NextLandingTapAt = -1.0;
}

bool NovicePilot::EngineHeld(const DescentReading& reading, double realNow, std::optional<bool> advice,
                             std::uint64_t obstacle)
{
    if (obstacle != m_Obstacle)
    {
        m_Obstacle = obstacle;
        m_Noticed = obstacle != 0 && m_Random.Range(0.0f, 1.0f) < m_Attention;
    }
    m_Pending.push_back({realNow, Decide(reading, realNow, m_Noticed ? advice : std::nullopt)});
    while (!m_Pending.empty() && m_Pending.front().madeAt <= realNow - m_ReactionSeconds)
    {
        m_Held = m_Pending.front().fire;
        m_Pending.pop_front();
    }
    m_LastFrameAt = realNow;
    return m_Held;
}

bool NovicePilot::Decide(const DescentReading& reading, double realNow, std::optional<bool> advice)
{
    // A rock it has seen coming takes all its mind: no nervous taps then.
    if (advice && !reading.inLandingPhase)
        return *advice || TooFast(reading);
    if (NervousTap(reading, realNow))
        return true;
    const bool tooFast = TooFast(reading);
    return reading.inLandingPhase ? LandingTap(tooFast, realNow) : tooFast;
}

bool NovicePilot::TooFast(const DescentReading& reading)
{
    const float waver = m_Random.Range(1.0f - kSpeedWaver, 1.0f + kSpeedWaver);
    const float speedSeen = reading.fallSpeed * m_SpeedJudgement * waver;
    const float heightSeen = reading.height * m_HeightJudgement;
    return speedSeen > SafeFallSpeed(reading, heightSeen, reading.collisionSpeed * m_TouchdownShare);
}

bool NovicePilot::LandingTap(bool tooFast, double realNow)
{
    if (realNow < m_TapEndsAt)
        return true;
    if (!tooFast || realNow < m_NextLandingTapAt)
        return false;
    m_TapEndsAt = realNow + m_LandingTapSeconds;
    // What the tap did shows only once the hands have made it.
    m_NextLandingTapAt = m_TapEndsAt + m_ReactionSeconds;
    return true;
}

bool NovicePilot::NervousTap(const DescentReading& reading, double realNow)
{
    if (realNow < m_TapEndsAt)
        return true;
    if (m_LastFrameAt < 0.0 || reading.height <= kNervousAboveHeight)
        return false;
    const double frameSeconds = realNow - m_LastFrameAt;
    if (m_Random.Range(0.0f, 1.0f) >= static_cast<float>(frameSeconds / kSecondsBetweenTaps))
        return false;
    m_TapEndsAt = realNow + m_Random.Range(kShortestTap, kLongestTap);
    return true;
}

} // namespace game
