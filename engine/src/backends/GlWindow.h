#pragma once

// The SDL window and its OpenGL context.
#include "engine/backends/GlRenderer.h"

#include <memory>

struct SDL_Window;

namespace engine::detail
{

class GlWindow
{
public:
    /// Opens a window with an OpenGL 3.3 core context, or else OpenGL ES 3.0; nullptr (reason logged)
    /// when neither works.
    static std::unique_ptr<GlWindow> Open(const GlRendererOptions& options);
    /// Starts SDL's video and loads the OpenGL driver, once for the process; false when either fails (Open
    /// then logs why).
    static bool LoadDriver();
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    bool IsOpenGlEs() const { return m_OpenGlEs; }
    void MakeCurrent();
    void Present();
    /// Pixels of the window's picture (more than its size in points on a HiDPI display).
    PixelSize DrawableSize() const;
    PixelSize DisplayResolution() const;
    void SetDrawableSize(PixelSize size);
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;

private:
    GlWindow() = default;
    bool TryOpen(const GlRendererOptions& options, bool openGlEs);
    void Close();

    SDL_Window* m_Window = nullptr;
    void* m_Context = nullptr;
    bool m_OpenGlEs = false;
};

} // namespace engine::detail
