#pragma once

#include "engine/core/Component.h"

namespace game
{

/// Holds the start pieces of a level below the lander's start: mirrors them at random so that no two
/// attempts look alike, and takes them away after a while.
class StartBrakeKillerController : public engine::ComponentOf<StartBrakeKillerController>
{
public:
    /// Game seconds from the first frame until the holder and its pieces go.
    static constexpr double Lifetime = 15.0;

protected:
    void OnFirstFrame() override;
};

} // namespace game
