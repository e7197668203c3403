#include "game/app/TapperPilot.h"

#include <cmath>

namespace game
{
namespace
{
// Its own stream, so that the pilot's draws do not shift the game's own random numbers of the same seed.
constexpr std::uint64_t kTapperStream = 0x746170;
} // namespace

TapperPilot::TapperPilot(std::uint64_t seed) : m_Random(seed, kTapperStream) {}

void TapperPilot::BeginAttempt(double realNow)
{
    m_StartedAt = realNow;
    m_Phase = static_cast<double>(m_Random.Range(0.0f, static_cast<float>(PeriodSeconds)));
}

bool TapperPilot::EngineHeld(double realNow) const
{
    const double intoPeriod = std::fmod(realNow - m_StartedAt + m_Phase, PeriodSeconds);
    return intoPeriod < TapSeconds;
}

} // namespace game
