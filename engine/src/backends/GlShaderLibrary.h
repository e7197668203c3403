#pragma once

// Shader programs by name, compiled from the assets on first use.
#include "GlFunctions.h"

#include <map>
#include <string>
#include <vector>

namespace engine
{
class Assets;
}

namespace engine::detail
{

/// Attribute slots every shader's inputs are bound to.
enum GlAttribute : GLuint
{
    kPositionAttribute = 0,
    kTexCoordAttribute = 1,
    kColorAttribute = 2,
};

/// A uniform that a material property fills.
struct GlUniform
{
    std::string name;
    GLint location = -1;
    GLenum type = 0;
    /// The texture unit of a sampler, -1 for other types.
    int textureUnit = -1;
};

/// A linked program with the places of its uniforms.
struct GlProgram
{
    GLuint id = 0;
    /// u_MVP: object to clip space.
    GLint modelViewProjection = -1;
    /// u_Time: real seconds since start.
    GLint time = -1;
    /// u_ScreenSize: width, height, 1 / width, 1 / height of the picture being drawn, in pixels.
    GLint screenSize = -1;
    std::vector<GlUniform> properties;
};

/// Compiles "shaders/<name>.glsl" of the assets for the context's language. A file holds both stages: the
/// vertex stage sees VERTEX defined, the fragment stage FRAGMENT; the version line (and, for OpenGL ES,
/// the precision) is put before it.
class GlShaderLibrary
{
public:
    GlShaderLibrary(const GlFunctions& gl, bool openGlEs) : m_Gl(gl), m_OpenGlEs(openGlEs) {}
    GlShaderLibrary(const GlShaderLibrary&) = delete;
    GlShaderLibrary& operator=(const GlShaderLibrary&) = delete;

    /// The program of that shader, or nullptr when its file is missing or does not build (said once in
    /// the log; the draws that need it are skipped).
    const GlProgram* Get(const Assets& assets, const std::string& name);
    /// The same with each of the keywords (sorted) #defined before the body: one program per set.
    const GlProgram* Get(const Assets& assets, const std::string& name,
                         const std::vector<std::string>& keywords);
    /// Deletes every program; the context must be current.
    void Release();

private:
    struct Variant
    {
        std::vector<std::string> keywords;
        GlProgram program;
    };

    GlProgram Build(const Assets& assets, const std::string& name, const std::vector<std::string>& keywords);
    GLuint Compile(GLenum stage, const std::string& name, const std::string& defines,
                   const std::string& body);
    GLuint Link(const std::string& name, GLuint vertex, GLuint fragment);
    GlProgram Describe(GLuint program) const;

    const GlFunctions& m_Gl;
    bool m_OpenGlEs;
    std::map<std::string, std::vector<Variant>, std::less<>> m_Programs;
};

} // namespace engine::detail
