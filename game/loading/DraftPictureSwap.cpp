#include "game/loading/DraftPictureSwap.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/UiImage.h"

namespace game
{

void DraftPictureSwap::OnFrame()
{
    if (++m_FramesSeen < 2)
        return;
    if (engine::UiImage* image = GetComponent<engine::UiImage>())
        image->SetSprite(GetEngine().Pictures().Get(PictureName).image);
    SetEnabled(false);
}

} // namespace game
