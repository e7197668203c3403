#pragma once

// An offscreen picture, with a depth buffer when the scene is drawn into it: where a camera draws before
// its passes, where passes hand over to each other, and where captures go.
#include "GlFunctions.h"

namespace engine::detail
{

class GlRenderTarget
{
public:
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    explicit GlRenderTarget(bool withDepth) : m_WithDepth(withDepth) {}

    /// Makes sure the target exists at that size (remade when the size changed); false when the driver
    /// cannot make it.
    bool Ensure(const GlFunctions& gl, int width, int height);
    /// Deletes the target; the context must be current.
    void Release(const GlFunctions& gl);

    GLuint Framebuffer() const { return m_Framebuffer; }
    GLuint ColorTexture() const { return m_Color; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

private:
    bool m_WithDepth;
    GLuint m_Framebuffer = 0;
    GLuint m_Color = 0;
    GLuint m_Depth = 0;
    int m_Width = 0;
    int m_Height = 0;
};

} // namespace engine::detail
