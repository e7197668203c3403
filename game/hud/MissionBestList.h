#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
class Text;
}

namespace game
{

/// One column of the closing screen's list: each mission of levels [First, Last) that has a stored best,
/// one a line with its number, name and best score. It is written only while the closing screen shows.
class MissionBestList final : public engine::ComponentOf<MissionBestList>
{
public:
    int First = 0;
    int Last = 0;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Text> m_Text;
};

} // namespace game
