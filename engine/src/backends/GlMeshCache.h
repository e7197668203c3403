#pragma once

// GPU copies of the meshes that renderers draw, made on first use and dropped once the mesh is gone.
#include "GlFunctions.h"
#include "engine/geometry/Mesh.h"

#include <memory>
#include <unordered_map>

namespace engine::detail
{

/// A mesh ready to draw: bind the vertex array, draw indexCount unsigned-int indices.
struct GlMesh
{
    GLuint vertexArray = 0;
    GLsizei indexCount = 0;
};

class GlMeshCache
{
public:
    explicit GlMeshCache(const GlFunctions& gl) : m_Gl(gl) {}
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    /// The GPU copy of a mesh; a mesh whose indices do not fit its vertices gets none (indexCount 0) and
    /// one warning.
    GlMesh Get(const std::shared_ptr<const Mesh>& mesh);
    /// Deletes the copies of meshes that nothing holds any more; whether there were any.
    bool DropUnused();
    /// Deletes every copy; the context must be current.
    void Release();

private:
    struct Entry
    {
        std::weak_ptr<const Mesh> mesh;
        GLuint vertexArray = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
    };

    Entry Upload(const Mesh& mesh);
    void Delete(Entry& entry);

    const GlFunctions& m_Gl;
    std::unordered_map<const Mesh*, Entry> m_Entries;
};

/// Points the bound vertex array's attributes at DrawVertex records in the bound array buffer.
void DescribeDrawVertices(const GlFunctions& gl);

} // namespace engine::detail
