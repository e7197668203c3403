#pragma once

// Turns draw lists, full-screen passes and UI rectangles into GL draws on the bound framebuffer.
#include "GlFunctions.h"
#include "GlMeshCache.h"
#include "GlShaderLibrary.h"
#include "GlTextureCache.h"
#include "GlUiAtlas.h"
#include "engine/math/Mat4.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneDrawList.h"
#include "engine/ui/UiDrawList.h"

#include <cstdint>
#include <vector>

namespace engine
{
class Assets;
}

namespace engine::detail
{

/// What every shader of one picture shares.
struct GlFrameUniforms
{
    const Assets* assets = nullptr;
    /// Real seconds since start.
    float time = 0.0f;
    /// Pixels of the picture being drawn.
    PixelSize target;
};

class GlDrawer
{
public:
    GlDrawer(const GlFunctions& gl, bool openGlEs);
    GlDrawer(const GlDrawer&) = delete;
    GlDrawer& operator=(const GlDrawer&) = delete;

    /// Draws a camera's list with its view-projection matrix; the framebuffer is cleared already.
    /// Draws the list; withBackground false leaves out its background queue.
    void DrawScene(const SceneDrawList& list, const Mat4& viewProjection, const GlFrameUniforms& frame,
                   bool withBackground = true);
    /// Whether the material's shader builds, so a pass through it can be drawn.
    bool CanDraw(const Material& material, const GlFrameUniforms& frame);
    /// Draws a picture through the material over the whole framebuffer, the picture as its main texture.
    void DrawPass(const Material& material, GLuint picture, const GlFrameUniforms& frame);
    /// Draws the UI rectangles by order over everything, in a screen of the given logical size.
    void DrawUi(const UiDrawList& ui, PixelSize screen, const GlFrameUniforms& frame);
    /// Lets go of GPU copies of pictures and meshes that are gone; whether there were any.
    bool DropUnused();
    GlTextureCache& Textures() { return m_Textures; }
    GlUiAtlas& UiAtlas() { return m_UiAtlas; }
    /// Deletes every GPU object; the context must be current.
    void Release();

private:
    const GlProgram* Use(const Material& material, const Mat4& modelViewProjection,
                         const GlFrameUniforms& frame);
    void ApplyProperties(const GlProgram& program, const Material& material, const Texture& mainTexture,
                         GLuint ownMainTexture);
    void UploadQuads(const std::vector<DrawVertex>& vertices);
    void DrawQuads(std::uint32_t firstVertex, std::uint32_t vertexCount);
    void SetBlending(bool blend);
    void SetDepthTest(bool test);

    const GlFunctions& m_Gl;
    GlShaderLibrary m_Shaders;
    GlTextureCache m_Textures;
    GlMeshCache m_Meshes;
    GlUiAtlas m_UiAtlas;
    Material m_UiMaterial{"Unlit"};

    GLuint m_QuadArray = 0;
    GLuint m_QuadVertices = 0;
    GLuint m_QuadIndices = 0;
    std::size_t m_QuadIndexCapacity = 0;
    std::vector<std::uint32_t> m_QuadIndexData;
    GLuint m_PassArray = 0;
    GLuint m_PassVertices = 0;
    GLuint m_PassIndices = 0;
    GLsizei m_PassIndexCount = 0;

    std::vector<std::size_t> m_UiOrder;
    std::vector<DrawVertex> m_UiVertices;
    /// For each item in drawing order, whether the atlas holds its picture.
    std::vector<bool> m_UiFromAtlas;
};

} // namespace engine::detail
