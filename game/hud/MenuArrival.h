#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
class Canvas;
class RectTransform;
} // namespace engine

namespace game
{

/// Brings the menu's canvas in: whenever the menu or the retry proposal comes up, the canvas fades in and
/// its panel slides up into place over a quarter of a second of real time, instead of arriving in one
/// frame over the scene. What shows and when is the widgets' business; this only sets how it arrives.
class MenuArrival final : public engine::ComponentOf<MenuArrival>
{
public:
    float Seconds = 0.25f;
    /// After a flyby the menu waits this long, so the probe has left the screen before it arrives.
    float DelayAfterFlyby = 0.7f;
    /// How far below its place, in canvas units, the panel starts.
    float SlideUnits = 60.0f;
    /// The rectangle that slides; none: the canvas only fades.
    engine::Ref<engine::RectTransform> Slid;

    /// The canvas's opacity and the panel's offset below its place after the given real seconds.
    float AlphaAfter(float seconds) const;
    float SlideAfter(float seconds) const;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Canvas> m_Canvas;
    bool m_Up = false;
    float m_Seconds = 0.0f;
};

} // namespace game
