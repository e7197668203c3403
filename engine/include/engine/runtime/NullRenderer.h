#pragma once

#include "engine/render/Renderer.h"

namespace engine
{

/// A renderer with no window: it draws nothing and pretends to a screen of a set size, which it reports to
/// the input state like a real one, so the whole game runs headless (screen-size changes included).
class NullRenderer final : public Renderer
{
public:
    explicit NullRenderer(PixelSize screen = {1080, 1920}) : m_Screen(screen), m_Display(screen) {}

    void Render(Engine& engine) override;
    /// An opaque black picture of scale times the screen size.
    Image Capture(Engine& engine, int scale) override;

    PixelSize ScreenSize() const override { return m_Screen; }
    PixelSize DisplayResolution() const override { return m_Display; }
    /// Takes the size at once; sizes below 1 pixel are raised to 1.
    void SetWindowSize(PixelSize size) override;
    void SetFullscreen(bool fullscreen) override;
    bool IsFullscreen() const override { return m_Fullscreen; }

private:
    PixelSize m_Screen;
    PixelSize m_Windowed;
    PixelSize m_Display;
    bool m_Fullscreen = false;
};

} // namespace engine
