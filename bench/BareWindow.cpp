// The floor of the video driver: an SDL window with the game's OpenGL context that only clears the
// screen, so that scripts/measure can set the game's own memory and start-up time against what any
// window costs. It prints how long after the process start its first frame was presented.
// With --draw 1 it also draws one textured quad with one shader every frame: what a software driver
// charges any program that draws at all (it compiles the shader and its drawing code at the first draw).
//   softland_bare_window [--size WxH] [--seconds S] [--draw 1]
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
    bool draw = false;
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
        else if (name == "--draw")
            options.draw = value == "1";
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

// The few calls a textured quad needs, fetched through SDL as the game fetches its own.
struct QuadFunctions
{
    PFNGLCREATESHADERPROC createShader = nullptr;
    PFNGLSHADERSOURCEPROC shaderSource = nullptr;
    PFNGLCOMPILESHADERPROC compileShader = nullptr;
    PFNGLCREATEPROGRAMPROC createProgram = nullptr;
    PFNGLATTACHSHADERPROC attachShader = nullptr;
    PFNGLLINKPROGRAMPROC linkProgram = nullptr;
    PFNGLUSEPROGRAMPROC useProgram = nullptr;
    PFNGLGENVERTEXARRAYSPROC genVertexArrays = nullptr;
    PFNGLBINDVERTEXARRAYPROC bindVertexArray = nullptr;
    PFNGLGENBUFFERSPROC genBuffers = nullptr;
    PFNGLBINDBUFFERPROC bindBuffer = nullptr;
    PFNGLBUFFERDATAPROC bufferData = nullptr;
    PFNGLVERTEXATTRIBPOINTERPROC vertexAttribPointer = nullptr;
    PFNGLENABLEVERTEXATTRIBARRAYPROC enableVertexAttribArray = nullptr;
    void(APIENTRY* genTextures)(GLsizei, GLuint*) = nullptr;
    void(APIENTRY* bindTexture)(GLenum, GLuint) = nullptr;
    void(APIENTRY* texImage2D)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum,
                               const void*) = nullptr;
    void(APIENTRY* texParameteri)(GLenum, GLenum, GLint) = nullptr;
    void(APIENTRY* drawArrays)(GLenum, GLint, GLsizei) = nullptr;

    template <typename Function> static bool Fetch(Function& function, const char* name)
    {
        function = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
        return function != nullptr;
    }

    bool Load()
    {
        return Fetch(createShader, "glCreateShader") && Fetch(shaderSource, "glShaderSource") &&
               Fetch(compileShader, "glCompileShader") && Fetch(createProgram, "glCreateProgram") &&
               Fetch(attachShader, "glAttachShader") && Fetch(linkProgram, "glLinkProgram") &&
               Fetch(useProgram, "glUseProgram") && Fetch(genVertexArrays, "glGenVertexArrays") &&
               Fetch(bindVertexArray, "glBindVertexArray") && Fetch(genBuffers, "glGenBuffers") &&
               Fetch(bindBuffer, "glBindBuffer") && Fetch(bufferData, "glBufferData") &&
               Fetch(vertexAttribPointer, "glVertexAttribPointer") &&
               Fetch(enableVertexAttribArray, "glEnableVertexAttribArray") &&
               Fetch(genTextures, "glGenTextures") && Fetch(bindTexture, "glBindTexture") &&
               Fetch(texImage2D, "glTexImage2D") && Fetch(texParameteri, "glTexParameteri") &&
               Fetch(drawArrays, "glDrawArrays");
    }
};

constexpr const char* kQuadVertexShader = R"(#version 330 core
layout(location = 0) in vec2 a_Position;
out vec2 v_TexCoord;
void main()
{
    v_TexCoord = a_Position * 0.5 + 0.5;
    gl_Position = vec4(a_Position, 0.0, 1.0);
})";

constexpr const char* kQuadFragmentShader = R"(#version 330 core
uniform sampler2D u_Picture;
in vec2 v_TexCoord;
out vec4 o_Color;
void main()
{
    o_Color = texture(u_Picture, v_TexCoord);
})";

/// Sets up a full-screen quad textured with a small picture; false when the context lacks a call.
bool PrepareTexturedQuad(QuadFunctions& gl)
{
    if (!gl.Load())
        return false;
    const auto compile = [&](GLenum stage, const char* source)
    {
        const GLuint shader = gl.createShader(stage);
        gl.shaderSource(shader, 1, &source, nullptr);
        gl.compileShader(shader);
        return shader;
    };
    const GLuint program = gl.createProgram();
    gl.attachShader(program, compile(GL_VERTEX_SHADER, kQuadVertexShader));
    gl.attachShader(program, compile(GL_FRAGMENT_SHADER, kQuadFragmentShader));
    gl.linkProgram(program);
    gl.useProgram(program);

    const GLfloat corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    GLuint vertexArray = 0;
    GLuint buffer = 0;
    gl.genVertexArrays(1, &vertexArray);
    gl.bindVertexArray(vertexArray);
    gl.genBuffers(1, &buffer);
    gl.bindBuffer(GL_ARRAY_BUFFER, buffer);
    gl.bufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    gl.vertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    gl.enableVertexAttribArray(0);

    const unsigned char picture[] = {20, 40, 90, 255, 40, 60, 120, 255, 40, 60, 120, 255, 20, 40, 90, 255};
    GLuint texture = 0;
    gl.genTextures(1, &texture);
    gl.bindTexture(GL_TEXTURE_2D, texture);
    gl.texImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return true;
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
        std::fprintf(stderr, "usage: softland_bare_window [--size WxH] [--seconds S] [--draw 1]\n");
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
    QuadFunctions quad;
    if (options.draw && !PrepareTexturedQuad(quad))
    {
        std::fprintf(stderr, "softland_bare_window: the OpenGL context cannot draw a textured quad\n");
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }

    const Uint64 start = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    bool firstFramePresented = false;
    while (!QuitRequested() &&
           static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerSecond < options.seconds)
    {
        clearColor(0.05f, 0.05f, 0.1f, 1.0f);
        clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (options.draw)
            quad.drawArrays(GL_TRIANGLE_STRIP, 0, 4);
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
