#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <ostream>
#include <string>

namespace game
{

/// Prints a run's events as short lines for people (the demo run), skipping the chatty ones: each
/// mission by its name when it comes up, what the pilot did, and at the end how to play it.
class DemoPrinter
{
public:
    /// A mission's name, year and nation by its level index; empty when unknown.
    using MissionNamer = std::function<std::string(int level)>;

    explicit DemoPrinter(std::ostream& out, MissionNamer missionName = {})
        : m_Out(out), m_MissionName(std::move(missionName))
    {
    }

    void Print(const nlohmann::json& event);

private:
    std::string Mission(int level) const;

    std::ostream& m_Out;
    MissionNamer m_MissionName;
};

/// What the demo ends with: how to play the game for real.
inline constexpr const char* DemoHowToPlay =
    "How to play: run softland on a machine with a display. Hold Space (or a finger, or the mouse\n"
    "button) to fire the engine against gravity; let go to fall. Engine time is limited. After a few\n"
    "seconds with the engine off the lander is in free fall and smashes the rocks in its way; the engine\n"
    "ends the free fall and banks its points. A rock that drifts out of the way can be let go by: brake,\n"
    "then cut the engine in time to be in free fall at the next one. Touch the pad slower than the\n"
    "mission's limit to land; a landing opens the next mission.\n";

} // namespace game
