#include "GlTextureCache.h"

namespace engine::detail
{

void GlTextureCache::Bind(const Texture& texture, int unit)
{
    m_Gl.ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    if (!texture.IsValid())
    {
        m_Gl.BindTexture(GL_TEXTURE_2D, White());
        return;
    }
    const Image* image = texture.image.get();
    auto found = m_Entries.find(image);
    // An entry whose image is gone may share the address of a new one: it must not be reused.
    if (found != m_Entries.end() && found->second.image.expired())
    {
        m_Gl.DeleteTextures(1, &found->second.id);
        m_Entries.erase(found);
        found = m_Entries.end();
    }
    if (found == m_Entries.end())
    {
        if (!image->HasPixels() && !(m_PixelSource && m_PixelSource->RestorePixels(*image)))
        {
            m_Gl.BindTexture(GL_TEXTURE_2D, White());
            return;
        }
        m_NewUploads = true;
        Entry entry{texture.image, Upload(*image, texture.filter, texture.wrap), texture.filter,
                    texture.wrap};
        m_Entries.emplace(image, std::move(entry));
        return;
    }
    Entry& entry = found->second;
    m_Gl.BindTexture(GL_TEXTURE_2D, entry.id);
    if (entry.filter != texture.filter || entry.wrap != texture.wrap)
    {
        entry.filter = texture.filter;
        entry.wrap = texture.wrap;
        ApplySampling(entry.filter, entry.wrap);
    }
}

void GlTextureCache::BindOwn(GLuint texture, int unit)
{
    m_Gl.ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    m_Gl.BindTexture(GL_TEXTURE_2D, texture);
}

bool GlTextureCache::Holds(const Image& image) const
{
    const auto found = m_Entries.find(&image);
    return found != m_Entries.end() && !found->second.image.expired();
}

bool GlTextureCache::DropUnused()
{
    const std::size_t before = m_Entries.size();
    for (auto it = m_Entries.begin(); it != m_Entries.end();)
    {
        if (it->second.image.expired())
        {
            m_Gl.DeleteTextures(1, &it->second.id);
            it = m_Entries.erase(it);
        }
        else
            ++it;
    }
    return m_Entries.size() != before;
}

void GlTextureCache::Release()
{
    for (auto& [image, entry] : m_Entries)
        m_Gl.DeleteTextures(1, &entry.id);
    m_Entries.clear();
    if (m_White)
        m_Gl.DeleteTextures(1, &m_White);
    m_White = 0;
}

// Images run from the top row and GL textures from the bottom one: rows are reversed here, once, so that
// texture coordinates have v up everywhere, as render targets do. Each row goes to its place straight from
// the image, so no second copy of a large picture is made. The sampling is set before the storage is made:
// the driver sizes the storage from the filter at that moment, and would otherwise make room for a whole
// chain of smaller levels that nothing reads.
GLuint GlTextureCache::Upload(const Image& image, TextureFilter filter, TextureWrap wrap)
{
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    GLuint id = 0;
    m_Gl.GenTextures(1, &id);
    m_Gl.BindTexture(GL_TEXTURE_2D, id);
    ApplySampling(filter, wrap);
    m_Gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    m_Gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                    nullptr);
    for (int row = 0; row < image.height; ++row)
        m_Gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, image.height - 1 - row, image.width, 1, GL_RGBA,
                           GL_UNSIGNED_BYTE, image.pixels.data() + static_cast<std::size_t>(row) * rowBytes);
    return id;
}

GLuint GlTextureCache::White()
{
    if (!m_White)
    {
        const std::uint8_t white[4] = {255, 255, 255, 255};
        m_Gl.GenTextures(1, &m_White);
        m_Gl.BindTexture(GL_TEXTURE_2D, m_White);
        ApplySampling(TextureFilter::Point, TextureWrap::Clamp);
        m_Gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    }
    return m_White;
}

void GlTextureCache::ApplySampling(TextureFilter filter, TextureWrap wrap)
{
    const GLint sampling = filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    const GLint edges = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    m_Gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampling);
    m_Gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sampling);
    m_Gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, edges);
    m_Gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, edges);
}

} // namespace engine::detail
