#include "GlWindow.h"

#include "engine/platform/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::detail
{

namespace
{
/// Starts SDL's video and loads the OpenGL driver, once for the whole process: the reason for a failure,
/// or empty. Both stay loaded for later windows, since loading Mesa's driver again costs tens of
/// milliseconds and leaves some of its memory behind each time.
const std::string& StartVideo()
{
    static const std::string failure = []() -> std::string
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return std::string("SDL video did not start: ") + SDL_GetError();
        if (SDL_GL_LoadLibrary(nullptr) != 0)
        {
            std::string error = std::string("the OpenGL driver did not load: ") + SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return error;
        }
        return {};
    }();
    return failure;
}
} // namespace

bool GlWindow::LoadDriver()
{
    return StartVideo().empty();
}

std::unique_ptr<GlWindow> GlWindow::Open(const GlRendererOptions& options)
{
    if (const std::string& failure = StartVideo(); !failure.empty())
    {
        Log::Error("No window: " + failure);
        return nullptr;
    }
    std::unique_ptr<GlWindow> window(new GlWindow());
    if (!options.preferOpenGlEs && window->TryOpen(options, false))
        return window;
    if (window->TryOpen(options, true))
        return window;
    Log::Error(std::string("No window: neither OpenGL 3.3 core nor OpenGL ES 3.0 is available: ") +
               SDL_GetError());
    return nullptr;
}

GlWindow::~GlWindow()
{
    Close();
}

bool GlWindow::TryOpen(const GlRendererOptions& options, bool openGlEs)
{
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        openGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, openGlEs ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden)
        flags |= SDL_WINDOW_HIDDEN;
    m_Window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(1, options.width), std::max(1, options.height), flags);
    if (!m_Window)
        return false;
    m_Context = SDL_GL_CreateContext(m_Window);
    if (!m_Context)
    {
        Close();
        return false;
    }
    m_OpenGlEs = openGlEs;
    // Some drivers cannot wait for the display (the offscreen one among them): the picture is then
    // simply not paced.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    return true;
}

void GlWindow::Close()
{
    if (m_Context)
        SDL_GL_DeleteContext(m_Context);
    if (m_Window)
        SDL_DestroyWindow(m_Window);
    m_Context = nullptr;
    m_Window = nullptr;
}

void GlWindow::MakeCurrent()
{
    SDL_GL_MakeCurrent(m_Window, m_Context);
}

void GlWindow::Present()
{
    SDL_GL_SwapWindow(m_Window);
}

PixelSize GlWindow::DrawableSize() const
{
    PixelSize size;
    SDL_GL_GetDrawableSize(m_Window, &size.width, &size.height);
    return {std::max(1, size.width), std::max(1, size.height)};
}

PixelSize GlWindow::DisplayResolution() const
{
    SDL_DisplayMode mode{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(m_Window));
    if (SDL_GetCurrentDisplayMode(display, &mode) != 0)
        return DrawableSize();
    return {mode.w, mode.h};
}

void GlWindow::SetDrawableSize(PixelSize size)
{
    SDL_SetWindowFullscreen(m_Window, 0);
    // The window is sized in points; on a HiDPI display a point holds more than one pixel.
    int pointsWide = 0;
    int pointsHigh = 0;
    SDL_GetWindowSize(m_Window, &pointsWide, &pointsHigh);
    const PixelSize drawable = DrawableSize();
    const double pixelsPerPoint = pointsWide > 0 ? static_cast<double>(drawable.width) / pointsWide : 1.0;
    SDL_SetWindowSize(m_Window, std::max(1, static_cast<int>(std::lround(size.width / pixelsPerPoint))),
                      std::max(1, static_cast<int>(std::lround(size.height / pixelsPerPoint))));
}

void GlWindow::SetFullscreen(bool fullscreen)
{
    SDL_SetWindowFullscreen(m_Window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool GlWindow::IsFullscreen() const
{
    return (SDL_GetWindowFlags(m_Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

} // namespace engine::detail
