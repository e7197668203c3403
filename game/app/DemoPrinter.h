#pragma once

#include <nlohmann/json.hpp>

#include <ostream>

namespace game
{

/// Prints a run's events as short lines for people (the demo run), skipping the chatty ones.
class DemoPrinter
{
public:
    explicit DemoPrinter(std::ostream& out) : m_Out(out) {}

    void Print(const nlohmann::json& event);

private:
    std::ostream& m_Out;
};

} // namespace game
