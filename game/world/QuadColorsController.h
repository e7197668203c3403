#pragma once

#include "engine/core/Component.h"

namespace game
{

/// Gives a background quad its three colours and two band ends from the current level's background
/// tables, on its first frame: quad k owns colours 3k to 3k + 2 and factors 2k and 2k + 1. The quad's
/// mesh becomes a gradient of the same size in its vertex colours, which the plain shader draws, so the
/// sky needs no shader program of its own.
class QuadColorsController : public engine::ComponentOf<QuadColorsController>
{
public:
    /// Which quad of the level's tables this is.
    int IndexOffset = 0;

    static constexpr int ColorsPerQuad = 3;
    static constexpr int FactorsPerQuad = 2;

protected:
    void OnFirstFrame() override;
};

} // namespace game
