#include "GlShaderLibrary.h"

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
    static const std::vector<std::string> kNoKeywords;
    return Get(assets, name, kNoKeywords);
}

const GlProgram* GlShaderLibrary::Get(const Assets& assets, const std::string& name,
                                      const std::vector<std::string>& keywords)
{
    auto found = m_Programs.find(name);
    if (found == m_Programs.end())
        found = m_Programs.emplace(name, std::vector<Variant>{}).first;
    std::vector<Variant>& variants = found->second;
    for (const Variant& variant : variants)
        if (variant.keywords == keywords)
            return variant.program.id ? &variant.program : nullptr;
    variants.push_back({keywords, Build(assets, name, keywords)});
    return variants.back().program.id ? &variants.back().program : nullptr;
}

void GlShaderLibrary::Release()
{
    for (auto& [name, variants] : m_Programs)
        for (const Variant& variant : variants)
            if (variant.program.id)
                m_Gl.DeleteProgram(variant.program.id);
    m_Programs.clear();
}

GlProgram GlShaderLibrary::Build(const Assets& assets, const std::string& name,
                                 const std::vector<std::string>& keywords)
{
    const std::optional<std::string> body = assets.LoadText("shaders/" + name + ".glsl");
    if (!body)
    {
        Log::Error("Shader " + name + " not found: shaders/" + name + ".glsl is missing from the assets");
        return {};
    }
    std::string defines;
    for (const std::string& keyword : keywords)
        defines += "#define " + keyword + "\n";
    const GLuint vertex = Compile(GL_VERTEX_SHADER, name, defines, *body);
    const GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, name, defines, *body) : 0;
    const GLuint linked = fragment ? Link(name, vertex, fragment) : 0;
    if (vertex)
        m_Gl.DeleteShader(vertex);
    if (fragment)
        m_Gl.DeleteShader(fragment);
    return linked ? Describe(linked) : GlProgram{};
}

GLuint GlShaderLibrary::Compile(GLenum stage, const std::string& name, const std::string& defines,
                                const std::string& body)
{
    const bool isVertex = stage == GL_VERTEX_SHADER;
    const std::string source = std::string(m_OpenGlEs ? kEsHeader : kDesktopHeader) +
                               (isVertex ? "#define VERTEX\n" : "#define FRAGMENT\n") + defines +
                               "#line 1\n" + body;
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
    // A shader stays alive while a program holds it: detached, its source and compiled form go with the
    // caller's delete, and only the linked program is kept.
    m_Gl.DetachShader(program, vertex);
    m_Gl.DetachShader(program, fragment);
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
