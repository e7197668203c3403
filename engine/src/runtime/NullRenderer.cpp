#include "engine/runtime/NullRenderer.h"

#include "engine/runtime/Engine.h"

#include <algorithm>

namespace engine
{

void NullRenderer::Render(Engine& engine)
{
    engine.Input().SetScreenSize(m_Screen.width, m_Screen.height);
}

Image NullRenderer::Capture(Engine& engine, int scale)
{
    Render(engine);
    Image image;
    if (scale < 1)
        return image;
    image.width = m_Screen.width * scale;
    image.height = m_Screen.height * scale;
    image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4,
                        0);
    for (std::size_t alpha = 3; alpha < image.pixels.size(); alpha += 4)
        image.pixels[alpha] = 255;
    return image;
}

void NullRenderer::SetWindowSize(PixelSize size)
{
    m_Screen = {std::max(1, size.width), std::max(1, size.height)};
    m_Fullscreen = false;
}

void NullRenderer::SetFullscreen(bool fullscreen)
{
    if (fullscreen == m_Fullscreen)
        return;
    if (fullscreen)
        m_Windowed = m_Screen;
    m_Screen = fullscreen ? m_Display : m_Windowed;
    m_Fullscreen = fullscreen;
}

} // namespace engine
