#include "game/app/DemoPrinter.h"

#include <cstdio>
#include <string>

namespace game
{
namespace
{
std::string Describe(const nlohmann::json& event, const std::string& mission)
{
    const std::string name = event.value("event", "");
    if (name == "scene_loaded")
        return event.value("mode", "") == "menu" ? "menu of mission " + mission : "scene loaded for play";
    if (name == "level_started")
        return mission + ": attempt starts at height " +
               std::to_string(static_cast<int>(event.value("start_height", 0.0)));
    if (name == "landing" || name == "flyby")
        return name == "landing" ? "LANDED" : "FLYBY SUCCEEDED";
    if (name == "crash")
        return "CRASHED at speed " + std::to_string(event.value("speed", 0.0)).substr(0, 5);
    if (name == "bonus")
        return "bonus collected (+100)";
    if (name == "rock_destroyed")
        return "rock destroyed in free fall (+200)";
    if (name == "attempt_ended")
        return "attempt over: " + std::to_string(event.value("points", 0)) + " points, high score " +
               std::to_string(event.value("high_score", 0)) + ", unlocked levels " +
               std::to_string(event.value("max_unlocked_level", 0)) + ", failed attempts in a row " +
               std::to_string(event.value("retries", 0));
    if (name == "proposal_shown")
        return "retry proposal offered (" + std::to_string(event.value("percentage", 0)) + " % lower)";
    if (name == "log" && event.value("severity", "") != "info")
        return event.value("severity", "") + ": " + event.value("text", "");
    if (name == "summary")
        return "run over: level " + std::to_string(event.value("level", 0) + 1) + ", unlocked levels " +
               std::to_string(event.value("max_unlocked_level", 0));
    return {};
}
} // namespace

std::string DemoPrinter::Mission(int level) const
{
    const std::string name = m_MissionName ? m_MissionName(level) : std::string();
    return name.empty() ? std::to_string(level + 1) : name;
}

void DemoPrinter::Print(const nlohmann::json& event)
{
    const int level = event.value("level", 0);
    const std::string text = Describe(event, Mission(level));
    if (text.empty())
        return;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%6.2f s] level %d  ", event.value("t", 0.0), level + 1);
    m_Out << stamp << text << "\n";
    if (event.value("event", "") == "summary")
        m_Out << "\n" << DemoHowToPlay;
}

} // namespace game
