#include "backends/GlShaderLibrary.h"

#include "engine/platform/Assets.h"
#include "engine/platform/Log.h"

namespace engine::detail
{
namespace
{
constexpr const char* kDesktopHeader = "#version 330 core\n";
constexpr const char* kEsHeader = "#version 300 es\nprecision highp float;\n";
} // namespace

const GlProgram* GlShaderLibrary::Get(const Assets& assets, const std::string& name)
{
    if (auto found = m_Programs.find(name); found != m_Programs.end())
        return found->second.id ? &found->second : nullptr;

    GlProgram& program = m_Programs[name];
    const std::optional<std::string> body = assets.LoadText("shaders/" + name + ".glsl");
    if (!body)
    {
        Log::Error("Shader " + name + " not found: shaders/" + name + ".glsl is missing from the assets");
        return nullptr;
    }
    const GLuint vertex = Compile(GL_VERTEX_SHADER, name, *body);
    const GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, name, *body) : 0;
    const GLuint linked = fragment ? Link(name, vertex, fragment) : 0;
    if (vertex)
        m_Gl.DeleteShader(vertex);
    if (fragment)
        m_Gl.DeleteShader(fragment);
    if (!linked)
        return nullptr;
    program = Describe(linked);
    return &program;
}

void GlShaderLibrary::Release()
{
    for (auto& [name, program] : m_Programs)
        if (program.id)
            m_Gl.DeleteProgram(program.id);
    m_Programs.clear();
}

GLuint GlShaderLibrary::Compile(GLenum stage, const std::string& name, const std::string& body)
{
    const bool isVertex = stage == GL_VERTEX_SHADER;
    const std::string source = std::string(m_OpenGlEs ? kEsHeader : kDesktopHeader) +
                               (isVertex ? "#define VERTEX\n" : "#define FRAGMENT\n") + "#line 1\n" + body;
    const GLuint shader = m_Gl.CreateShader(stage);
    const char* text = source.c_str();
    m_Gl.ShaderSource(shader, 1, &text, nullptr);
    m_Gl.CompileShader(shader);
    GLint compiled = GL_FALSE;
    m_Gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return shader;
    char message[1024] = {};
    m_Gl.GetShaderInfoLog(shader, sizeof message, nullptr, message);
    Log::Error("Shader " + name + " (" + (isVertex ? "vertex" : "fragment") +
               " stage) does not compile: " + message);
    m_Gl.DeleteShader(shader);
    return 0;
}

GLuint GlShaderLibrary::Link(const std::string& name, GLuint vertex, GLuint fragment)
{
    const GLuint program = m_Gl.CreateProgram();
    m_Gl.AttachShader(program, vertex);
    m_Gl.AttachShader(program, fragment);
    m_Gl.BindAttribLocation(program, kPositionAttribute, "a_Position");
    m_Gl.BindAttribLocation(program, kTexCoordAttribute, "a_TexCoord");
    m_Gl.BindAttribLocation(program, kColorAttribute, "a_Color");
    m_Gl.LinkProgram(program);
    GLint linked = GL_FALSE;
    m_Gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE)
        return program;
    char message[1024] = {};
    m_Gl.GetProgramInfoLog(program, sizeof message, nullptr, message);
    Log::Error("Shader " + name + " does not link: " + message);
    m_Gl.DeleteProgram(program);
    return 0;
}

GlProgram GlShaderLibrary::Describe(GLuint id) const
{
    GlProgram program;
    program.id = id;
    program.modelViewProjection = m_Gl.GetUniformLocation(id, "u_MVP");
    program.time = m_Gl.GetUniformLocation(id, "u_Time");
    program.screenSize = m_Gl.GetUniformLocation(id, "u_ScreenSize");

    GLint count = 0;
    m_Gl.GetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    m_Gl.UseProgram(id);
    int nextUnit = 0;
    for (GLint i = 0; i < count; ++i)
    {
        char name[128] = {};
        GLint size = 0;
        GLenum type = 0;
        m_Gl.GetActiveUniform(id, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        GlUniform uniform{name, m_Gl.GetUniformLocation(id, name), type, -1};
        if (uniform.name.starts_with("u_") || uniform.location < 0 || size != 1)
            continue;
        if (type == GL_SAMPLER_2D)
        {
            // Each sampler keeps one unit for the program's life; only the bound textures change per draw.
            uniform.textureUnit = nextUnit++;
            m_Gl.Uniform1i(uniform.location, uniform.textureUnit);
        }
        program.properties.push_back(std::move(uniform));
    }
    m_Gl.UseProgram(0);
    return program;
}

} // namespace engine::detail
