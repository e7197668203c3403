#include "GlMeshCache.h"

#include "GlShaderLibrary.h"
#include "engine/platform/Log.h"
#include "engine/render/SceneDrawList.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine::detail
{
namespace
{
bool IndicesFit(const Mesh& mesh)
{
    return mesh.triangles.size() % 3 == 0 &&
           std::all_of(mesh.triangles.begin(), mesh.triangles.end(),
                       [&](std::uint32_t index) { return index < mesh.vertices.size(); });
}
} // namespace

void DescribeDrawVertices(const GlFunctions& gl)
{
    constexpr auto stride = static_cast<GLsizei>(sizeof(DrawVertex));
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    gl.EnableVertexAttribArray(kPositionAttribute);
    gl.VertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                           at(offsetof(DrawVertex, position)));
    gl.EnableVertexAttribArray(kTexCoordAttribute);
    gl.VertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(DrawVertex, uv)));
    gl.EnableVertexAttribArray(kColorAttribute);
    gl.VertexAttribPointer(kColorAttribute, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(DrawVertex, color)));
}

GlMesh GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh)
{
    auto found = m_Entries.find(mesh.get());
    if (found != m_Entries.end() && found->second.mesh.expired())
    {
        Delete(found->second);
        m_Entries.erase(found);
        found = m_Entries.end();
    }
    if (found == m_Entries.end())
    {
        Entry entry = Upload(*mesh);
        entry.mesh = mesh;
        found = m_Entries.emplace(mesh.get(), entry).first;
    }
    return {found->second.vertexArray, found->second.indexCount};
}

bool GlMeshCache::DropUnused()
{
    const std::size_t before = m_Entries.size();
    for (auto it = m_Entries.begin(); it != m_Entries.end();)
    {
        if (it->second.mesh.expired())
        {
            Delete(it->second);
            it = m_Entries.erase(it);
        }
        else
            ++it;
    }
    return m_Entries.size() != before;
}

void GlMeshCache::Release()
{
    for (auto& [mesh, entry] : m_Entries)
        Delete(entry);
    m_Entries.clear();
}

GlMeshCache::Entry GlMeshCache::Upload(const Mesh& mesh)
{
    Entry entry;
    if (!IndicesFit(mesh))
    {
        Log::Warning("Mesh not drawn: its triangle indices do not fit its " +
                     std::to_string(mesh.vertices.size()) + " vertices");
        return entry;
    }
    const bool hasUvs = mesh.uvs.size() == mesh.vertices.size();
    const bool hasColors = mesh.colors.size() == mesh.vertices.size();
    std::vector<DrawVertex> vertices(mesh.vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = {mesh.vertices[i], hasUvs ? mesh.uvs[i] : Vec2{},
                       hasColors ? mesh.colors[i] : Color{1.0f, 1.0f, 1.0f, 1.0f}};

    m_Gl.GenVertexArrays(1, &entry.vertexArray);
    m_Gl.BindVertexArray(entry.vertexArray);
    m_Gl.GenBuffers(1, &entry.vertices);
    m_Gl.BindBuffer(GL_ARRAY_BUFFER, entry.vertices);
    m_Gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(DrawVertex)),
                    vertices.data(), GL_STATIC_DRAW);
    DescribeDrawVertices(m_Gl);
    m_Gl.GenBuffers(1, &entry.indices);
    m_Gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indices);
    m_Gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(std::uint32_t)),
                    mesh.triangles.data(), GL_STATIC_DRAW);
    m_Gl.BindVertexArray(0);
    entry.indexCount = static_cast<GLsizei>(mesh.triangles.size());
    return entry;
}

void GlMeshCache::Delete(Entry& entry)
{
    if (entry.vertexArray)
        m_Gl.DeleteVertexArrays(1, &entry.vertexArray);
    if (entry.vertices)
        m_Gl.DeleteBuffers(1, &entry.vertices);
    if (entry.indices)
        m_Gl.DeleteBuffers(1, &entry.indices);
    entry = {};
}

} // namespace engine::detail
