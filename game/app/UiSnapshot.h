#pragma once

#include <nlohmann/json.hpp>

namespace engine
{
class Engine;
}

namespace game
{

/// What the screen's UI shows after the last UI pass, as the runner's `ui` event describes it: every
/// visible text (its words as shown, the centre of its rectangle as screen fractions from the bottom-left
/// corner, its opacity) under "texts", and every button that answers clicks (its object's name, its
/// caption, its centre) under "buttons", each in drawing order.
nlohmann::json DescribeUi(engine::Engine& engine);

} // namespace game
