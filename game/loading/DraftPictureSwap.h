#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game
{

/// Shows its object's picture at the screen's density from the object's second frame on. The first frame,
/// which the player waits for at the start, shows the base-density draft it was made with: a quarter of
/// the pixels to decode and to upload. By the second the sharp copy has been decoded on another thread,
/// where the window does that. Needs a UiImage beside it.
class DraftPictureSwap final : public engine::ComponentOf<DraftPictureSwap>
{
public:
    /// The picture's name in the engine's picture library.
    std::string PictureName;

protected:
    void OnFrame() override;

private:
    int m_FramesSeen = 0;
};

} // namespace game
