#pragma once

#include "engine/geometry/Image.h"

namespace engine
{

class Engine;

/// A size in pixels.
struct PixelSize
{
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(PixelSize, PixelSize) = default;
};

/// Shows the engine's state: components hold what is to be seen, a renderer reads it after each frame.
/// The app loop calls Render(engine) once the frame has ended.
class Renderer
{
public:
    virtual ~Renderer() = default;

    /// Reports the screen size to the engine's input state, then draws every enabled camera (its full-screen
    /// passes after it) and the engine's UI list over them, and shows the result.
    virtual void Render(Engine& engine) = 0;
    /// Draws the current state as Render does, at scale times the screen size, into an offscreen picture
    /// and returns it (top row first, fully opaque); an empty image when it cannot. Nothing is shown.
    virtual Image Capture(Engine& engine, int scale) = 0;

    /// The size of the picture in pixels.
    virtual PixelSize ScreenSize() const = 0;
    /// The resolution of the display the window is on.
    virtual PixelSize DisplayResolution() const = 0;
    /// Asks for a windowed picture (leaving full screen) of that many pixels; it may take a frame or two to
    /// arrive.
    virtual void SetWindowSize(PixelSize size) = 0;
    /// Switches between a window and the whole display.
    virtual void SetFullscreen(bool fullscreen) = 0;
    virtual bool IsFullscreen() const = 0;
};

} // namespace engine
