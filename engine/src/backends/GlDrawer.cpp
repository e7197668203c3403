#include "GlDrawer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace engine::detail
{
namespace
{
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

/// The share of an item's rectangle that its picture's ink covers, from its left and bottom edges.
struct InkShare
{
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 1.0f;
    float top = 1.0f;
};

InkShare InkShareOf(const UiDrawItem& item, const GlUiAtlas::Region& region)
{
    if (!item.image || !item.image->IsValid())
        return {};
    const auto width = static_cast<float>(item.image->width);
    const auto height = static_cast<float>(item.image->height);
    if (region.inkRight <= region.inkLeft)
        return {0.0f, 0.0f, 0.0f, 0.0f};
    // Drawn larger or smaller, the filter spreads the ink by up to a texel, which the rectangle keeps.
    const bool oneToOne = item.width == width && item.height == height;
    const float spread = oneToOne ? 0.0f : 1.0f;
    return {std::max(0.0f, static_cast<float>(region.inkLeft) - spread) / width,
            std::max(0.0f, static_cast<float>(region.inkBottom) - spread) / height,
            std::min(width, static_cast<float>(region.inkRight) + spread) / width,
            std::min(height, static_cast<float>(region.inkTop) + spread) / height};
}

// A full-screen pass is drawn as a grid rather than one triangle, so that its shader can work out what
// changes smoothly across the screen (a lens's bend, a band's strength) once per corner instead of once per
// pixel: a software rasteriser pays for every instruction of every pixel. More rows than columns, because
// effects that follow the rows change faster down the screen than across it; few cells in all, because the
// rasteriser shades the pixels along every cell's edges twice (8 x 32 cost a tenth less than 12 x 64 at
// 540 x 960, and the lens's bend stays within about a pixel of the exact one). Both triangles of a cell end
// on a corner of its upper edge, so a value a shader passes flat (from the last corner) is one per row.
constexpr int kPassColumns = 8;
constexpr int kPassRows = 32;

std::vector<DrawVertex> PassGridVertices()
{
    std::vector<DrawVertex> vertices;
    vertices.reserve(static_cast<std::size_t>(kPassColumns + 1) * static_cast<std::size_t>(kPassRows + 1));
    for (int row = 0; row <= kPassRows; ++row)
        for (int column = 0; column <= kPassColumns; ++column)
        {
            const float u = static_cast<float>(column) / static_cast<float>(kPassColumns);
            const float v = static_cast<float>(row) / static_cast<float>(kPassRows);
            vertices.push_back({{u * 2.0f - 1.0f, v * 2.0f - 1.0f, 0.0f}, {u, v}, kWhite});
        }
    return vertices;
}

std::vector<std::uint32_t> PassGridIndices()
{
    std::vector<std::uint32_t> indices;
    indices.reserve(static_cast<std::size_t>(kPassColumns) * static_cast<std::size_t>(kPassRows) * 6);
    const auto at = [](int column, int row)
    { return static_cast<std::uint32_t>(row * (kPassColumns + 1) + column); };
    for (int row = 0; row < kPassRows; ++row)
        for (int column = 0; column < kPassColumns; ++column)
            indices.insert(indices.end(), {at(column, row), at(column + 1, row), at(column + 1, row + 1),
                                           at(column, row), at(column + 1, row + 1), at(column, row + 1)});
    return indices;
}
} // namespace

GlDrawer::GlDrawer(const GlFunctions& gl, bool openGlEs)
    : m_Gl(gl), m_Shaders(gl, openGlEs), m_Textures(gl), m_Meshes(gl), m_UiAtlas(gl)
{
    m_Gl.GenVertexArrays(1, &m_QuadArray);
    m_Gl.BindVertexArray(m_QuadArray);
    m_Gl.GenBuffers(1, &m_QuadVertices);
    m_Gl.BindBuffer(GL_ARRAY_BUFFER, m_QuadVertices);
    DescribeDrawVertices(m_Gl);
    m_Gl.GenBuffers(1, &m_QuadIndices);
    m_Gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndices);

    m_Gl.GenVertexArrays(1, &m_PassArray);
    m_Gl.BindVertexArray(m_PassArray);
    m_Gl.GenBuffers(1, &m_PassVertices);
    m_Gl.BindBuffer(GL_ARRAY_BUFFER, m_PassVertices);
    const std::vector<DrawVertex> gridVertices = PassGridVertices();
    m_Gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gridVertices.size() * sizeof(DrawVertex)),
                    gridVertices.data(), GL_STATIC_DRAW);
    DescribeDrawVertices(m_Gl);
    m_Gl.GenBuffers(1, &m_PassIndices);
    m_Gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_PassIndices);
    const std::vector<std::uint32_t> gridIndices = PassGridIndices();
    m_PassIndexCount = static_cast<GLsizei>(gridIndices.size());
    m_Gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(gridIndices.size() * sizeof(std::uint32_t)), gridIndices.data(),
                    GL_STATIC_DRAW);
    m_Gl.BindVertexArray(0);

    // Alpha of the picture adds up towards 1 instead of being lowered by what is drawn over it, so the
    // screen and its captures stay opaque.
    m_Gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_Gl.DepthFunc(GL_LEQUAL);
}

void GlDrawer::DrawScene(const SceneDrawList& list, const Mat4& viewProjection, const GlFrameUniforms& frame,
                         bool withBackground)
{
    UploadQuads(list.QuadVertices());
    const std::vector<DrawBatch>& batches = list.Batches();
    for (std::size_t i = withBackground ? 0 : list.BackgroundCount(); i < batches.size(); ++i)
    {
        const DrawBatch& batch = batches[i];
        const bool transparent = i >= list.OpaqueCount();
        // The background lies behind everything: its pixels need no depth, which saves a read and a
        // write of it for a whole screen of them.
        if (i == 0 || i == list.BackgroundCount())
            SetDepthTest(i >= list.BackgroundCount());
        SetBlending(transparent);
        m_Gl.DepthMask(transparent || i < list.BackgroundCount() ? GL_FALSE : GL_TRUE);
        if (batch.mesh)
        {
            const GlMesh mesh = m_Meshes.Get(batch.mesh);
            if (mesh.indexCount == 0)
                continue;
            const GlProgram* program = Use(*batch.material, viewProjection * batch.model, frame);
            if (!program)
                continue;
            ApplyProperties(*program, *batch.material, batch.mainTexture, 0);
            m_Gl.BindVertexArray(mesh.vertexArray);
            m_Gl.DrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
            continue;
        }
        const GlProgram* program = Use(*batch.material, viewProjection, frame);
        if (!program)
            continue;
        ApplyProperties(*program, *batch.material, batch.mainTexture, 0);
        DrawQuads(batch.firstVertex, batch.vertexCount);
    }
    m_Gl.DepthMask(GL_TRUE);
    m_Gl.Disable(GL_DEPTH_TEST);
    m_Gl.BindVertexArray(0);
}

bool GlDrawer::CanDraw(const Material& material, const GlFrameUniforms& frame)
{
    return m_Shaders.Get(*frame.assets, material.ShaderName(), material.Keywords()) != nullptr;
}

void GlDrawer::DrawPass(const Material& material, GLuint picture, const GlFrameUniforms& frame)
{
    const GlProgram* program = Use(material, Mat4::Identity(), frame);
    if (!program)
        return;
    SetBlending(false);
    ApplyProperties(*program, material, {}, picture);
    m_Gl.BindVertexArray(m_PassArray);
    m_Gl.DrawElements(GL_TRIANGLES, m_PassIndexCount, GL_UNSIGNED_INT, nullptr);
    m_Gl.BindVertexArray(0);
}

void GlDrawer::DrawUi(const UiDrawList& ui, PixelSize screen, const GlFrameUniforms& frame)
{
    const std::vector<UiDrawItem>& items = ui.Items();
    if (items.empty())
        return;
    m_UiOrder.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        m_UiOrder[i] = i;
    std::stable_sort(m_UiOrder.begin(), m_UiOrder.end(),
                     [&](std::size_t a, std::size_t b) { return items[a].order < items[b].order; });
    m_UiAtlas.Prepare(items);
    m_UiVertices.clear();
    m_UiFromAtlas.clear();
    for (std::size_t index : m_UiOrder)
    {
        const UiDrawItem& item = items[index];
        const std::optional<GlUiAtlas::Region> region = m_UiAtlas.RegionOf(item.image);
        m_UiFromAtlas.push_back(region.has_value());
        const GlUiAtlas::Region whole;
        const GlUiAtlas::Region& atlas = region ? *region : whole;
        const InkShare ink = region ? InkShareOf(item, atlas) : InkShare{};
        const float left = item.x + item.width * ink.left;
        const float right = item.x + item.width * ink.right;
        const float bottom = item.y + item.height * ink.bottom;
        const float top = item.y + item.height * ink.top;
        const float uWidth = atlas.u1 - atlas.u0;
        const float vHeight = atlas.v1 - atlas.v0;
        const GlUiAtlas::Region uv{atlas.u0 + uWidth * ink.left, atlas.v0 + vHeight * ink.bottom,
                                   atlas.u0 + uWidth * ink.right, atlas.v0 + vHeight * ink.top};
        const float radians = item.rotationDegrees * std::numbers::pi_v<float> / 180.0f;
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        const auto corner = [&](float x, float y) -> Vec3
        {
            const float dx = x - item.rotationCenter.x;
            const float dy = y - item.rotationCenter.y;
            return {item.rotationCenter.x + dx * cosine - dy * sine,
                    item.rotationCenter.y + dx * sine + dy * cosine, 0.0f};
        };
        m_UiVertices.push_back({corner(left, bottom), {uv.u0, uv.v0}, item.color});
        m_UiVertices.push_back({corner(right, bottom), {uv.u1, uv.v0}, item.color});
        m_UiVertices.push_back({corner(right, top), {uv.u1, uv.v1}, item.color});
        m_UiVertices.push_back({corner(left, top), {uv.u0, uv.v1}, item.color});
    }
    UploadQuads(m_UiVertices);
    const GlProgram* program =
        Use(m_UiMaterial,
            Mat4::PixelOrtho(static_cast<float>(screen.width), static_cast<float>(screen.height)), frame);
    if (!program)
        return;
    SetBlending(true);
    // Neighbours drawn from the atlas, or showing the same picture of their own, go in one draw.
    const auto sameTexture = [&](std::size_t a, std::size_t b)
    {
        if (m_UiFromAtlas[a] || m_UiFromAtlas[b])
            return m_UiFromAtlas[a] && m_UiFromAtlas[b];
        return items[m_UiOrder[a]].image == items[m_UiOrder[b]].image;
    };
    std::size_t runStart = 0;
    for (std::size_t i = 1; i <= m_UiOrder.size(); ++i)
    {
        if (i < m_UiOrder.size() && sameTexture(runStart, i))
            continue;
        if (m_UiFromAtlas[runStart])
            ApplyProperties(*program, m_UiMaterial, {}, m_UiAtlas.Texture());
        else
            ApplyProperties(*program, m_UiMaterial, Texture{items[m_UiOrder[runStart]].image}, 0);
        DrawQuads(static_cast<std::uint32_t>(runStart * 4), static_cast<std::uint32_t>((i - runStart) * 4));
        runStart = i;
    }
    m_Gl.BindVertexArray(0);
}

bool GlDrawer::DropUnused()
{
    const bool textures = m_Textures.DropUnused();
    const bool meshes = m_Meshes.DropUnused();
    return textures || meshes;
}

void GlDrawer::Release()
{
    m_Shaders.Release();
    m_Textures.Release();
    m_UiAtlas.Release();
    m_Meshes.Release();
    for (GLuint* array : {&m_QuadArray, &m_PassArray})
        if (*array)
            m_Gl.DeleteVertexArrays(1, array);
    for (GLuint* buffer : {&m_QuadVertices, &m_QuadIndices, &m_PassVertices, &m_PassIndices})
        if (*buffer)
            m_Gl.DeleteBuffers(1, buffer);
    m_QuadArray = m_PassArray = m_QuadVertices = m_QuadIndices = m_PassVertices = m_PassIndices = 0;
}

const GlProgram* GlDrawer::Use(const Material& material, const Mat4& modelViewProjection,
                               const GlFrameUniforms& frame)
{
    const GlProgram* program = m_Shaders.Get(*frame.assets, material.ShaderName(), material.Keywords());
    if (!program)
        return nullptr;
    m_Gl.UseProgram(program->id);
    if (program->modelViewProjection >= 0)
        m_Gl.UniformMatrix4fv(program->modelViewProjection, 1, GL_FALSE, modelViewProjection.m.data());
    if (program->time >= 0)
        m_Gl.Uniform1f(program->time, frame.time);
    if (program->screenSize >= 0)
    {
        const auto width = static_cast<float>(frame.target.width);
        const auto height = static_cast<float>(frame.target.height);
        m_Gl.Uniform4f(program->screenSize, width, height, 1.0f / width, 1.0f / height);
    }
    return program;
}

// Every property of the shader is set on every draw, so a value left by another material never shows.
void GlDrawer::ApplyProperties(const GlProgram& program, const Material& material, const Texture& mainTexture,
                               GLuint ownMainTexture)
{
    for (const GlUniform& uniform : program.properties)
    {
        if (uniform.type == GL_FLOAT)
            m_Gl.Uniform1f(uniform.location, material.GetFloat(uniform.name));
        else if (uniform.type == GL_FLOAT_VEC4)
        {
            const Color color = material.GetColor(uniform.name);
            m_Gl.Uniform4f(uniform.location, color.r, color.g, color.b, color.a);
        }
        else if (uniform.type == GL_SAMPLER_2D && uniform.name == Material::MainTextureName)
        {
            if (ownMainTexture)
                m_Textures.BindOwn(ownMainTexture, uniform.textureUnit);
            else
                m_Textures.Bind(mainTexture.IsValid() ? mainTexture : material.MainTexture(),
                                uniform.textureUnit);
        }
        else if (uniform.type == GL_SAMPLER_2D)
            m_Textures.Bind(material.GetTexture(uniform.name), uniform.textureUnit);
    }
}

void GlDrawer::UploadQuads(const std::vector<DrawVertex>& vertices)
{
    m_Gl.BindVertexArray(m_QuadArray);
    // A fresh store each time lets the driver keep drawing from the old one while this one fills.
    m_Gl.BindBuffer(GL_ARRAY_BUFFER, m_QuadVertices);
    m_Gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(DrawVertex)),
                    vertices.empty() ? nullptr : vertices.data(), GL_STREAM_DRAW);
    const std::size_t quads = vertices.size() / 4;
    if (quads <= m_QuadIndexCapacity)
        return;
    m_QuadIndexCapacity = std::max(quads, m_QuadIndexCapacity * 2);
    m_QuadIndexData.clear();
    for (std::size_t quad = 0; quad < m_QuadIndexCapacity; ++quad)
    {
        const auto base = static_cast<std::uint32_t>(quad * 4);
        m_QuadIndexData.insert(m_QuadIndexData.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    m_Gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(m_QuadIndexData.size() * sizeof(std::uint32_t)),
                    m_QuadIndexData.data(), GL_STATIC_DRAW);
}

void GlDrawer::DrawQuads(std::uint32_t firstVertex, std::uint32_t vertexCount)
{
    m_Gl.BindVertexArray(m_QuadArray);
    const std::size_t firstIndex = static_cast<std::size_t>(firstVertex / 4) * 6;
    m_Gl.DrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(vertexCount / 4 * 6), GL_UNSIGNED_INT,
        // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes the offset into the bound buffer as a pointer.
        reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t)));
}

void GlDrawer::SetDepthTest(bool test)
{
    if (test)
        m_Gl.Enable(GL_DEPTH_TEST);
    else
        m_Gl.Disable(GL_DEPTH_TEST);
}

void GlDrawer::SetBlending(bool blend)
{
    if (blend)
        m_Gl.Enable(GL_BLEND);
    else
        m_Gl.Disable(GL_BLEND);
}

} // namespace engine::detail
