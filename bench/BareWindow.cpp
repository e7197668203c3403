// The floor of the video driver: an SDL window with the game's OpenGL context that only clears the
// screen, so that scripts/measure can set the game's own memory and start-up time against what any
// window costs. It prints how long after the process start its first frame was presented.
//   softland_bare_window [--size WxH] [--seconds S]
#include "engine/platform/ProcessClock.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace
{
struct BareWindowOptions
{
    int width = 540;
    int height = 960;
    double seconds = 60.0;
};

bool ParseOptions(int argc, char** argv, BareWindowOptions& options)
{
    for (int index = 1; index + 1 < argc; index += 2)
    {
        const std::string_view name = argv[index];
        const std::string value = argv[index + 1];
        if (name == "--size")
        {
            if (std::sscanf(value.c_str(), "%dx%d", &options.width, &options.height) != 2 ||
                options.width < 1 || options.height < 1)
                return false;
        }
        else if (name == "--seconds")
        {
            options.seconds = std::atof(value.c_str());
            if (!(options.seconds > 0.0))
                return false;
        }
        else
            return false;
    }
    return argc % 2 == 1;
}

// The same attributes the game asks for, so that the driver sets up the same buffers.
SDL_GLContext CreateContext(SDL_Window* window)
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    return SDL_GL_CreateContext(window);
}

bool QuitRequested()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (event.type == SDL_QUIT)
            return true;
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    BareWindowOptions options;
    if (!ParseOptions(argc, argv, options))
    {
        std::fprintf(stderr, "usage: softland_bare_window [--size WxH] [--seconds S]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        std::fprintf(stderr, "softland_bare_window: SDL video did not start: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? CreateContext(window) : nullptr;
    if (!context)
    {
        std::fprintf(stderr, "softland_bare_window: no OpenGL 3.3 core window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_GL_SetSwapInterval(1);
    // Fetched through SDL like the game's, and named apart from libGL's exports.
    using ClearColorFunction = void(APIENTRY*)(GLfloat, GLfloat, GLfloat, GLfloat);
    using ClearFunction = void(APIENTRY*)(GLbitfield);
    using FlushFunction = void(APIENTRY*)();
    const auto clearColor = reinterpret_cast<ClearColorFunction>(SDL_GL_GetProcAddress("glClearColor"));
    const auto clear = reinterpret_cast<ClearFunction>(SDL_GL_GetProcAddress("glClear"));
    const auto flush = reinterpret_cast<FlushFunction>(SDL_GL_GetProcAddress("glFlush"));

    const Uint64 start = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    bool firstFramePresented = false;
    while (!QuitRequested() &&
           static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerSecond < options.seconds)
    {
        clearColor(0.05f, 0.05f, 0.1f, 1.0f);
        clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        // As the game does: the offscreen driver's swap does not retire the frame's commands.
        flush();
        if (!std::exchange(firstFramePresented, true))
            if (const std::optional<double> seconds = engine::SecondsSinceProcessStart())
                std::printf("First frame presented %d ms after the process started\n",
                            static_cast<int>(*seconds * 1000.0 + 0.5));
        // A display's refresh paces a real window; the offscreen driver has none, so wait as if it did.
        SDL_Delay(16);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
