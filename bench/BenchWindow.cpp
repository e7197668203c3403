#include "BenchWindow.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>

namespace
{
double ProcessCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}
} // namespace

BenchWindow::BenchWindow(int width, int height)
{
    // A display, if any, is not needed; an explicit choice in the environment wins.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::GlRendererOptions options;
    options.width = width;
    options.height = height;
    options.vsync = false;
    options.hidden = true;
    m_Renderer = engine::GlRenderer::Create(options);
}

BenchWindow::FrameTime BenchWindow::TimedFrame(engine::Engine& engine)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuMilliseconds();
    m_Renderer->Render(engine);
    m_Renderer->Finish();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
            ProcessCpuMilliseconds() - cpuStart};
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}
