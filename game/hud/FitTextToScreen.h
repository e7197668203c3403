#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game
{

/// Keeps its object's centred text inside the screen and its rectangle: a text wider than some screens
/// (a long translation on a tall phone, whose canvas is narrower than the layout) is drawn as much
/// smaller as it needs, on one line. Goes after whatever writes the text, on the same object.
class FitTextToScreen final : public engine::ComponentOf<FitTextToScreen>
{
protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    float m_AuthoredSize = 0.0f;
    std::string m_FittedText;
    int m_FittedScreenWidth = -1;
    float m_FittedRectWidth = -1.0f;
};

} // namespace game
