#include "game/app/JsonLine.h"

namespace game
{

void PrintJsonLine(std::ostream& out, const nlohmann::json& event)
{
    out << event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

} // namespace game
