#include "game/world/ScaleByTime.h"

#include "engine/runtime/Engine.h"
#include "game/world/SinePulse.h"

namespace game
{

void ScaleByTime::OnFrame()
{
    const float scale = SinePulse(MinScale, MaxScale, GetEngine().GetTime().GameTime() * Frequency);
    Owner().GetTransform().SetLocalScale({scale, scale, scale});
}

} // namespace game
