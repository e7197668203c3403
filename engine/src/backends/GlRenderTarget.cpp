#include "GlRenderTarget.h"

#include "engine/platform/Log.h"

#include <string>

namespace engine::detail
{

bool GlRenderTarget::Ensure(const GlFunctions& gl, int width, int height)
{
    if (m_Framebuffer && width == m_Width && height == m_Height)
        return true;
    Release(gl);
    gl.GenTextures(1, &m_Color);
    gl.BindTexture(GL_TEXTURE_2D, m_Color);
    // Sampling first: the driver sizes the storage from the filter it has when the storage is made.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl.GenFramebuffers(1, &m_Framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Color, 0);
    if (m_WithDepth)
    {
        gl.GenRenderbuffers(1, &m_Depth);
        gl.BindRenderbuffer(GL_RENDERBUFFER, m_Depth);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
    }
    const GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE)
    {
        Log::Error("Offscreen picture of " + std::to_string(width) + "x" + std::to_string(height) +
                   " could not be made (framebuffer status " + std::to_string(status) + ")");
        Release(gl);
        return false;
    }
    m_Width = width;
    m_Height = height;
    return true;
}

void GlRenderTarget::Release(const GlFunctions& gl)
{
    if (m_Framebuffer)
        gl.DeleteFramebuffers(1, &m_Framebuffer);
    if (m_Depth)
        gl.DeleteRenderbuffers(1, &m_Depth);
    if (m_Color)
        gl.DeleteTextures(1, &m_Color);
    m_Framebuffer = m_Color = m_Depth = 0;
    m_Width = m_Height = 0;
}

} // namespace engine::detail
