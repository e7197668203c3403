#pragma once

#include "engine/core/Component.h"

namespace game
{

/// Marks objects of the developer tools. Its first-frame step is empty, so in this build it changes
/// nothing; the tools stay reachable only through their own command-line switches.
class DisableInRelease final : public engine::ComponentOf<DisableInRelease>
{
};

} // namespace game
