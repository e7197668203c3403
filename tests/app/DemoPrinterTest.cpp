#include "game/app/DemoPrinter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
using nlohmann::json;

// The demo names each mission as it comes up and ends with how to play; chatty events print nothing.
TEST(DemoPrinter, NamesEachMissionAndEndsWithHowToPlay)
{
    std::ostringstream out;
    game::DemoPrinter printer(out, [](int level)
                              { return level == 1 ? std::string("Mariner 4") : std::string(); });
    printer.Print(json{{"event", "level_started"}, {"level", 1}, {"t", 0.5}, {"start_height", 500.0}});
    printer.Print(json{{"event", "point"}, {"level", 1}, {"t", 1.0}, {"points", 3}});
    printer.Print(json{{"event", "scene_loaded"}, {"level", 4}, {"t", 2.0}, {"mode", "menu"}});
    printer.Print(json{{"event", "summary"}, {"level", 4}, {"t", 3.0}, {"max_unlocked_level", 5}});

    const std::string text = out.str();
    EXPECT_NE(text.find("level 2  Mariner 4: attempt starts at height 500"), std::string::npos) << text;
    EXPECT_EQ(text.substr(0, text.rfind(game::DemoHowToPlay)).find("points"), std::string::npos)
        << "time points are left out";
    EXPECT_NE(text.find("menu of mission 5"), std::string::npos)
        << "a mission with no name goes by its number";
    EXPECT_NE(text.rfind(game::DemoHowToPlay), std::string::npos);
    EXPECT_EQ(text.size() - text.rfind(game::DemoHowToPlay), std::string(game::DemoHowToPlay).size())
        << "how to play comes last";
}

} // namespace
