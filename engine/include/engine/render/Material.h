#pragma once

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// When a material's surfaces are drawn.
enum class RenderQueue
{
    /// First of all, by sorting order and then from the farthest to the nearest, without blending and
    /// without testing or writing depth: a sky that lies behind everything else and covers the view.
    Background,
    /// Next, without blending, writing depth.
    Opaque,
    /// After the opaque ones, alpha-blended from back to front, without writing depth.
    Transparent,
};

/// A shader and the values of its named properties. Renderers share a material through a shared_ptr,
/// so a change made once shows on every renderer that uses it. The shader is the file
/// "shaders/<name>.glsl" of the assets; each property reaches the shader as the uniform of the same name.
class Material
{
public:
    /// The property the renderer fills with a sprite's picture, and the one a pass's input arrives in.
    static constexpr std::string_view MainTextureName = "_MainTex";
    /// The tint colour of the built-in shaders.
    static constexpr std::string_view ColorName = "_Color";

    explicit Material(std::string shaderName) : m_ShaderName(std::move(shaderName)) {}

    /// The name of the shader file, without folder or extension.
    const std::string& ShaderName() const { return m_ShaderName; }

    /// When its surfaces are drawn; transparent by default, as most of the game's pictures have soft edges.
    RenderQueue Queue = RenderQueue::Transparent;

    /// Sets (or adds) the float of that name.
    void SetFloat(std::string_view name, float value);
    /// The float of that name, or 0 when it was never set.
    float GetFloat(std::string_view name) const;
    /// Sets (or adds) the colour of that name.
    void SetColor(std::string_view name, Color value);
    /// The colour of that name, or opaque white when it was never set.
    Color GetColor(std::string_view name) const;
    /// Sets (or adds) the texture of that name.
    void SetTexture(std::string_view name, Texture texture);
    /// The texture of that name, or an empty one when it was never set.
    Texture GetTexture(std::string_view name) const;
    /// Whether a float, colour or texture of that name was set.
    bool HasProperty(std::string_view name) const;

    /// Switches a shader keyword on or off: the shader is built once per set of keywords, each one
    /// #defined, so a feature that is off costs nothing where it would otherwise be skipped at run time.
    void SetKeyword(std::string_view keyword, bool enabled);
    bool IsKeywordEnabled(std::string_view keyword) const;
    /// The keywords that are on, sorted.
    const std::vector<std::string>& Keywords() const { return m_Keywords; }

    /// The texture of "_MainTex".
    void SetMainTexture(Texture texture) { SetTexture(MainTextureName, std::move(texture)); }
    Texture MainTexture() const { return GetTexture(MainTextureName); }

private:
    std::string m_ShaderName;
    std::map<std::string, float, std::less<>> m_Floats;
    std::map<std::string, Color, std::less<>> m_Colors;
    std::map<std::string, Texture, std::less<>> m_Textures;
    std::vector<std::string> m_Keywords;
};

} // namespace engine
