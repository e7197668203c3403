#pragma once

#include "engine/geometry/Mesh.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine
{

class Camera;
class Component;
class MeshRenderer;
class ParticleSystem;
class SceneTree;
class SpriteRenderer;

/// A corner of a sprite or particle square in world space, as the renderer uploads it.
struct DrawVertex
{
    Vec3 position;
    Vec2 uv;
    Color color;
};

/// One draw of the scene: a mesh with its placement, or a run of squares (four vertices each, drawn as two
/// triangles 0-1-2 and 0-2-3) that share a material and a texture.
struct DrawBatch
{
    std::shared_ptr<const Material> material;
    /// The picture for the material's main texture: the sprite's, or the material's own.
    Texture mainTexture;
    /// Empty for a run of squares.
    std::shared_ptr<const Mesh> mesh;
    /// The mesh's local-to-world matrix.
    Mat4 model;
    /// The run's vertices in QuadVertices().
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
};

/// What one camera sees of the scene, in drawing order, with no GPU involved: the background first (by
/// sorting order, then from the farthest to the nearest), then the opaque surfaces from the nearest to the
/// farthest, then the transparent ones by sorting order and from the farthest to the nearest (depth along
/// the camera's view), ties in creation order. Neighbouring
/// squares with the same material and texture share one batch. Kept between frames so that its buffers are
/// reused.
class SceneDrawList
{
public:
    SceneDrawList();

    /// Replaces the list with the active, enabled renderers and particle systems that the camera sees.
    void Build(const SceneTree& scenes, const Camera& camera);
    /// Forgets the batches (keeping the space), so that nothing holds on to the scene's materials.
    void Clear();

    /// Batches in drawing order: the first BackgroundCount() of them are the background, those before
    /// OpaqueCount() are opaque, the rest transparent.
    const std::vector<DrawBatch>& Batches() const { return m_Batches; }
    std::size_t BackgroundCount() const { return m_BackgroundCount; }
    std::size_t OpaqueCount() const { return m_OpaqueCount; }
    /// Corners of every square of this frame.
    const std::vector<DrawVertex>& QuadVertices() const { return m_Vertices; }

private:
    struct Entry
    {
        int sortingOrder = 0;
        float depth = 0.0f;
        std::size_t sequence = 0;
        RenderQueue queue = RenderQueue::Transparent;
        const SpriteRenderer* sprite = nullptr;
        const MeshRenderer* mesh = nullptr;
        const ParticleSystem* particles = nullptr;
    };

    void Collect(const SceneTree& scenes, const Camera& camera);
    void Sort();
    void AddSprite(const SpriteRenderer& renderer);
    void AddMesh(const MeshRenderer& renderer);
    void AddParticles(const ParticleSystem& system, Vec3 cameraRight, Vec3 cameraUp);
    void AddQuad(const Vec3 (&corners)[4], const Vec2 (&uvs)[4], Color color);
    void ExtendOrStartRun(const std::shared_ptr<Material>& material, const Texture& texture);

    std::shared_ptr<Material> m_SpriteMaterial;
    std::shared_ptr<Material> m_ParticleMaterial;
    std::shared_ptr<Material> m_MeshMaterial;

    std::vector<Component*> m_Found;
    std::vector<Entry> m_Entries;
    std::vector<DrawBatch> m_Batches;
    std::vector<DrawVertex> m_Vertices;
    std::size_t m_BackgroundCount = 0;
    std::size_t m_OpaqueCount = 0;
};

} // namespace engine
