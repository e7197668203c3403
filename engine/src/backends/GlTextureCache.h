#pragma once

// GPU copies of the images that the scene and the UI show, made on first use and dropped once the image
// is gone.
#include "GlFunctions.h"
#include "engine/render/PictureLibrary.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>

namespace engine::detail
{

class GlTextureCache
{
public:
    explicit GlTextureCache(const GlFunctions& gl) : m_Gl(gl) {}
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    /// Binds the texture to a unit; a missing or invalid picture binds plain white.
    void Bind(const Texture& texture, int unit);
    /// Binds a texture the renderer made itself (a render target's picture).
    void BindOwn(GLuint texture, int unit);
    /// Deletes the copies of images that nothing holds any more; whether there were any.
    bool DropUnused();
    /// Where an image whose pixels were let go gets them back when it has no copy here (a new context).
    void SetPixelSource(const PictureLibrary* pictures) { m_PixelSource = pictures; }
    /// Whether this image has a copy here.
    bool Holds(const Image& image) const;
    /// Whether any image was copied since the last call.
    bool TakeNewUploads() { return std::exchange(m_NewUploads, false); }
    /// Deletes every copy; the context must be current.
    void Release();

private:
    struct Entry
    {
        std::weak_ptr<const Image> image;
        GLuint id = 0;
        TextureFilter filter = TextureFilter::Bilinear;
        TextureWrap wrap = TextureWrap::Clamp;
    };

    GLuint Upload(const Image& image, TextureFilter filter, TextureWrap wrap);
    GLuint White();
    void ApplySampling(TextureFilter filter, TextureWrap wrap);

    const GlFunctions& m_Gl;
    const PictureLibrary* m_PixelSource = nullptr;
    bool m_NewUploads = false;
    std::unordered_map<const Image*, Entry> m_Entries;
    GLuint m_White = 0;
};

} // namespace engine::detail
