#pragma once

#include "engine/core/Component.h"

namespace game
{

/// A marker left on loading objects by their authors; it has no behaviour and hears of no stage.
class LoaderInitializable final : public engine::ComponentOf<LoaderInitializable>
{
};

} // namespace game
