#pragma once

#include "engine/backends/GlRenderer.h"

#include <memory>
#include <vector>

namespace engine
{
class Engine;
}

/// An offscreen window of a phone's size that times the frames it draws, the GPU's work included.
class BenchWindow
{
public:
    BenchWindow(int width, int height);

    /// Whether the OpenGL context could be made.
    bool IsOpen() const { return m_Renderer != nullptr; }
    engine::GlRenderer& Renderer() { return *m_Renderer; }
    /// Draws a frame of the engine, waits until it is done and returns its wall and CPU milliseconds.
    struct FrameTime
    {
        double wallMilliseconds = 0.0;
        /// CPU time of every thread of the process, the renderer's included.
        double cpuMilliseconds = 0.0;
    };
    FrameTime TimedFrame(engine::Engine& engine);

private:
    std::unique_ptr<engine::GlRenderer> m_Renderer;
};

/// The median of the values (the upper one of an even count); 0 for none.
double Median(std::vector<double> values);
