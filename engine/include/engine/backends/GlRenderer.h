#pragma once

#include "engine/render/Renderer.h"

#include <memory>
#include <string>

namespace engine
{

/// How the window and its OpenGL context are made.
struct GlRendererOptions
{
    std::string title = "Softland";
    /// Window size in pixels; portrait by default.
    int width = 540;
    int height = 960;
    bool vsync = true;
    bool resizable = true;
    bool fullscreen = false;
    /// Never shown on the display: for measuring and capturing without a visible window.
    bool hidden = false;
    /// Skips OpenGL 3.3 core and asks for OpenGL ES 3.0 straight away.
    bool preferOpenGlEs = false;
};

/// The renderer on an SDL window with OpenGL 3.3 core, or OpenGL ES 3.0 where that is all there is. It
/// follows the window's drawable size (HiDPI included). With the SDL video driver "offscreen" it needs no
/// display. Main thread only.
class GlRenderer : public Renderer
{
public:
    /// Opens the window and its context; nullptr, with the reason in the log, when either cannot be made.
    static std::unique_ptr<GlRenderer> Create(const GlRendererOptions& options);
    /// Starts SDL's video and loads the OpenGL driver now rather than in Create, so that a caller can put
    /// other work beside the opening of the window instead of beside the loading (one core busy for tens of
    /// milliseconds). Once for the process; a failure is Create's to report.
    static void LoadDriver();

    /// Whether the context speaks OpenGL ES rather than desktop OpenGL.
    virtual bool IsOpenGlEs() const = 0;
    /// Waits until everything asked of the GPU is drawn: for measurements.
    virtual void Finish() = 0;
};

} // namespace engine
