#pragma once

#include <array>
#include <string_view>

namespace game
{

/// The events a run prints, named once: the reporters print these names, and a run script may wait for
/// any of them.
namespace RunnerEvent
{
inline constexpr std::string_view SceneLoaded = "scene_loaded";
inline constexpr std::string_view LevelStarted = "level_started";
inline constexpr std::string_view Point = "point";
inline constexpr std::string_view Approach = "approach";
inline constexpr std::string_view LandingPhase = "landing_phase";
inline constexpr std::string_view NearMiss = "near_miss";
inline constexpr std::string_view Bonus = "bonus";
inline constexpr std::string_view RockDestroyed = "rock_destroyed";
inline constexpr std::string_view Landing = "landing";
inline constexpr std::string_view Flyby = "flyby";
inline constexpr std::string_view Crash = "crash";
inline constexpr std::string_view AttemptEnded = "attempt_ended";
inline constexpr std::string_view ProposalShown = "proposal_shown";
inline constexpr std::string_view AdShown = "ad_shown";
inline constexpr std::string_view Sound = "sound";
inline constexpr std::string_view Analytics = "analytics";
inline constexpr std::string_view ConfigActivated = "config_activated";
inline constexpr std::string_view Log = "log";
inline constexpr std::string_view Ui = "ui";
inline constexpr std::string_view Summary = "summary";
} // namespace RunnerEvent

/// Every event a run prints, in the order the README's table lists them.
inline constexpr std::array<std::string_view, 20> RunnerEvents{
    RunnerEvent::SceneLoaded,     RunnerEvent::LevelStarted, RunnerEvent::Point, RunnerEvent::Approach,
    RunnerEvent::LandingPhase,    RunnerEvent::NearMiss,     RunnerEvent::Bonus, RunnerEvent::RockDestroyed,
    RunnerEvent::Landing,         RunnerEvent::Flyby,        RunnerEvent::Crash, RunnerEvent::AttemptEnded,
    RunnerEvent::ProposalShown,   RunnerEvent::AdShown,      RunnerEvent::Sound, RunnerEvent::Analytics,
    RunnerEvent::ConfigActivated, RunnerEvent::Log,          RunnerEvent::Ui,    RunnerEvent::Summary};

} // namespace game
