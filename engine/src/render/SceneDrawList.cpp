#include "engine/render/SceneDrawList.h"

#include "engine/core/SceneTree.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine
{
namespace
{
// Particles' side in pixels of their dot picture: enough for the largest ones on a phone's screen.
constexpr int kParticleDotSize = 64;

std::shared_ptr<Material> BuiltInMaterial(std::string shaderName, RenderQueue queue)
{
    auto material = std::make_shared<Material>(std::move(shaderName));
    material->Queue = queue;
    return material;
}

// A white dot whose edge fades over the outer third of its radius: particles draw it in their colour
// with the plain shader, which every sprite uses too, so they need no shader program of their own.
std::shared_ptr<const Image> SoftDotImage()
{
    auto image = std::make_shared<Image>();
    image->width = kParticleDotSize;
    image->height = kParticleDotSize;
    image->pixels.reserve(static_cast<std::size_t>(kParticleDotSize * kParticleDotSize * 4));
    for (int y = 0; y < kParticleDotSize; ++y)
        for (int x = 0; x < kParticleDotSize; ++x)
        {
            const float u =
                (static_cast<float>(x) + 0.5f) / static_cast<float>(kParticleDotSize) * 2.0f - 1.0f;
            const float v =
                (static_cast<float>(y) + 0.5f) / static_cast<float>(kParticleDotSize) * 2.0f - 1.0f;
            const float edge = std::clamp((1.0f - std::sqrt(u * u + v * v)) * 3.0f, 0.0f, 1.0f);
            image->pixels.insert(image->pixels.end(),
                                 {255, 255, 255, static_cast<std::uint8_t>(edge * 255.0f + 0.5f)});
        }
    return image;
}

std::shared_ptr<Material> ParticleMaterial()
{
    std::shared_ptr<Material> material = BuiltInMaterial("Unlit", RenderQueue::Transparent);
    material->SetMainTexture(Texture{SoftDotImage()});
    return material;
}

bool DrawsBefore(const auto& a, const auto& b)
{
    if (a.queue != b.queue)
        return a.queue < b.queue;
    if (a.queue == RenderQueue::Opaque)
        return a.depth != b.depth ? a.depth < b.depth : a.sequence < b.sequence;
    if (a.sortingOrder != b.sortingOrder)
        return a.sortingOrder < b.sortingOrder;
    return a.depth != b.depth ? a.depth > b.depth : a.sequence < b.sequence;
}
} // namespace

SceneDrawList::SceneDrawList()
    : m_SpriteMaterial(BuiltInMaterial("Unlit", RenderQueue::Transparent)),
      m_ParticleMaterial(ParticleMaterial()), m_MeshMaterial(BuiltInMaterial("Unlit", RenderQueue::Opaque))
{
}

void SceneDrawList::Build(const SceneTree& scenes, const Camera& camera)
{
    Clear();
    Collect(scenes, camera);
    Sort();
    const Quat rotation = camera.Owner().GetTransform().Rotation();
    const Vec3 right = rotation.Rotate({1.0f, 0.0f, 0.0f});
    const Vec3 up = rotation.Rotate({0.0f, 1.0f, 0.0f});
    for (const Entry& entry : m_Entries)
    {
        if (entry.sprite)
            AddSprite(*entry.sprite);
        else if (entry.mesh)
            AddMesh(*entry.mesh);
        else
            AddParticles(*entry.particles, right, up);
        if (entry.queue == RenderQueue::Background)
            m_BackgroundCount = m_Batches.size();
        if (entry.queue != RenderQueue::Transparent)
            m_OpaqueCount = m_Batches.size();
    }
    m_Entries.clear();
}

void SceneDrawList::Clear()
{
    m_Batches.clear();
    m_Vertices.clear();
    m_BackgroundCount = 0;
    m_OpaqueCount = 0;
}

void SceneDrawList::Collect(const SceneTree& scenes, const Camera& camera)
{
    const CameraProjection projection = camera.Projection();
    m_Found.clear();
    scenes.FindComponents(m_Found);
    for (const Component* component : m_Found)
    {
        if (!component->IsActiveAndEnabled())
            continue;
        Entry entry;
        entry.sequence = m_Entries.size();
        entry.depth = projection.Depth(component->Owner().GetTransform().Position());
        // A broken position must not break the sort's ordering.
        if (std::isnan(entry.depth))
            entry.depth = 0.0f;
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component))
        {
            if (!sprite->Sprite.IsDrawable())
                continue;
            entry.sprite = sprite;
            entry.sortingOrder = sprite->SortingOrder;
            entry.queue = (sprite->SharedMaterial ? sprite->SharedMaterial : m_SpriteMaterial)->Queue;
        }
        else if (const auto* mesh = dynamic_cast<const MeshRenderer*>(component))
        {
            if (!mesh->SharedMesh || mesh->SharedMesh->triangles.empty())
                continue;
            entry.mesh = mesh;
            entry.sortingOrder = mesh->SortingOrder;
            entry.queue = (mesh->SharedMaterial ? mesh->SharedMaterial : m_MeshMaterial)->Queue;
        }
        else if (const auto* particles = dynamic_cast<const ParticleSystem*>(component))
        {
            if (particles->ParticleCount() == 0)
                continue;
            entry.particles = particles;
            entry.sortingOrder = particles->SortingOrder;
            entry.queue = (particles->SharedMaterial ? particles->SharedMaterial : m_ParticleMaterial)->Queue;
        }
        else
            continue;
        m_Entries.push_back(entry);
    }
    m_Found.clear();
}

void SceneDrawList::Sort()
{
    std::sort(m_Entries.begin(), m_Entries.end(),
              [](const Entry& a, const Entry& b) { return DrawsBefore(a, b); });
}

void SceneDrawList::AddSprite(const SpriteRenderer& renderer)
{
    const Sprite& sprite = renderer.Sprite;
    const Vec2 size = sprite.WorldSize();
    float left = -sprite.pivot.x * size.x;
    float right = left + size.x;
    float bottom = -sprite.pivot.y * size.y;
    float top = bottom + size.y;
    if (renderer.FlipX)
    {
        const float oldLeft = left;
        left = -right;
        right = -oldLeft;
    }
    if (renderer.FlipY)
    {
        const float oldBottom = bottom;
        bottom = -top;
        top = -oldBottom;
    }

    const auto width = static_cast<float>(sprite.texture.image->width);
    const auto height = static_cast<float>(sprite.texture.image->height);
    const float u0 = sprite.rect.x / width;
    const float u1 = (sprite.rect.x + sprite.rect.width) / width;
    const float v0 = sprite.rect.y / height;
    const float v1 = (sprite.rect.y + sprite.rect.height) / height;

    const Mat4 world = LocalToWorldMatrix(renderer.Owner());
    const Vec3 corners[4] = {
        world.TransformPoint({left, bottom, 0.0f}), world.TransformPoint({right, bottom, 0.0f}),
        world.TransformPoint({right, top, 0.0f}), world.TransformPoint({left, top, 0.0f})};
    // Flipping swapped the edges, so the picture's left edge now sits where the right one was.
    const float uLeft = renderer.FlipX ? u1 : u0;
    const float uRight = renderer.FlipX ? u0 : u1;
    const float vBottom = renderer.FlipY ? v1 : v0;
    const float vTop = renderer.FlipY ? v0 : v1;
    const Vec2 uvs[4] = {{uLeft, vBottom}, {uRight, vBottom}, {uRight, vTop}, {uLeft, vTop}};
    ExtendOrStartRun(renderer.SharedMaterial ? renderer.SharedMaterial : m_SpriteMaterial, sprite.texture);
    AddQuad(corners, uvs, renderer.Color);
}

void SceneDrawList::AddMesh(const MeshRenderer& renderer)
{
    const std::shared_ptr<Material>& material =
        renderer.SharedMaterial ? renderer.SharedMaterial : m_MeshMaterial;
    DrawBatch batch;
    batch.material = material;
    batch.mainTexture = material->MainTexture();
    batch.mesh = renderer.SharedMesh;
    batch.model = LocalToWorldMatrix(renderer.Owner());
    m_Batches.push_back(std::move(batch));
}

void SceneDrawList::AddParticles(const ParticleSystem& system, Vec3 cameraRight, Vec3 cameraUp)
{
    const std::shared_ptr<Material>& material =
        system.SharedMaterial ? system.SharedMaterial : m_ParticleMaterial;
    ExtendOrStartRun(material, material->MainTexture());
    const bool local = system.SimulationSpace == ParticleSimulationSpace::Local;
    const Mat4 world = local ? LocalToWorldMatrix(system.Owner()) : Mat4::Identity();
    static constexpr Vec2 kUvs[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    for (const Particle& particle : system.Particles())
    {
        const Vec3 center = local ? world.TransformPoint(particle.position) : particle.position;
        const Vec3 right = cameraRight * (particle.size * 0.5f);
        const Vec3 up = cameraUp * (particle.size * 0.5f);
        const Vec3 corners[4] = {center - right - up, center + right - up, center + right + up,
                                 center - right + up};
        AddQuad(corners, kUvs, system.DisplayColor(particle));
    }
}

void SceneDrawList::AddQuad(const Vec3 (&corners)[4], const Vec2 (&uvs)[4], Color color)
{
    for (int i = 0; i < 4; ++i)
        m_Vertices.push_back({corners[i], uvs[i], color});
    m_Batches.back().vertexCount += 4;
}

void SceneDrawList::ExtendOrStartRun(const std::shared_ptr<Material>& material, const Texture& texture)
{
    if (!m_Batches.empty())
    {
        const DrawBatch& last = m_Batches.back();
        if (!last.mesh && last.material == material && last.mainTexture == texture)
            return;
    }
    DrawBatch batch;
    batch.material = material;
    batch.mainTexture = texture;
    batch.firstVertex = static_cast<std::uint32_t>(m_Vertices.size());
    m_Batches.push_back(std::move(batch));
}

} // namespace engine
