// The frame as the screen shows it: each camera draws the scene (into an offscreen picture when it has
// full-screen passes, which then chain into the output), then the UI goes over everything.
#include "engine/backends/GlRenderer.h"

#include "GlDrawer.h"
#include "GlFunctions.h"
#include "GlRenderTarget.h"
#include "GlWindow.h"
#include "engine/platform/FreedMemory.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/FullScreenPass.h"
#include "engine/render/SceneDrawList.h"
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace engine
{
namespace
{
using detail::GlDrawer;
using detail::GlFrameUniforms;
using detail::GlRenderTarget;
using detail::GlWindow;

#ifndef __EMSCRIPTEN__
// A frame that takes longer than this to draw is no longer waited for: a hung driver must not hang us.
constexpr GLuint64 kFrameWaitLimitNanoseconds = 1'000'000'000;
#endif

/// Where a picture is drawn: a framebuffer (0 for the window) of a size.
struct Output
{
    GLuint framebuffer = 0;
    PixelSize size;
};

class SdlGlRenderer final : public GlRenderer
{
public:
    SdlGlRenderer(std::unique_ptr<GlWindow> window, const detail::GlFunctions& gl);
    ~SdlGlRenderer() override;
    SdlGlRenderer(const SdlGlRenderer&) = delete;
    SdlGlRenderer& operator=(const SdlGlRenderer&) = delete;

    void Render(Engine& engine) override;
    Image Capture(Engine& engine, int scale) override;
    PixelSize ScreenSize() const override { return m_Window->DrawableSize(); }
    PixelSize DisplayResolution() const override { return m_Window->DisplayResolution(); }
    void SetWindowSize(PixelSize size) override { m_Window->SetDrawableSize(size); }
    void SetFullscreen(bool fullscreen) override { m_Window->SetFullscreen(fullscreen); }
    bool IsFullscreen() const override { return m_Window->IsFullscreen(); }
    bool IsOpenGlEs() const override { return m_Window->IsOpenGlEs(); }
    void Finish() override;

private:
    PixelSize BeginFrame(Engine& engine);
    /// Lets go of the pixels of the pictures copied to the driver this frame; whether any were freed.
    bool ReleaseUploadedPixels(const Engine& engine);
    void DrawFrame(Engine& engine, const Output& output, PixelSize screen);
    /// Draws one camera's view; returns how many full-screen passes it drew.
    std::size_t DrawCamera(const Engine& engine, const Camera& camera, const Output& output,
                           const GlFrameUniforms& frame);
    void ReleaseIdleTargets(std::size_t mostPasses);
    void CollectPasses(const Camera& camera, const GlFrameUniforms& frame);
    /// The size the camera draws the scene at before its passes: the first pass's share of the output.
    PixelSize SceneSize(PixelSize output) const;
    void Bind(const Output& output);
    Image ReadBack(PixelSize size);
    void WaitForPreviousFrame();

    std::unique_ptr<GlWindow> m_Window;
    detail::GlFunctions m_Gl;
    GlDrawer m_Drawer;
    SceneDrawList m_DrawList;
    GlRenderTarget m_SceneTarget{true};
    GlRenderTarget m_PassTarget{false};
    GlRenderTarget m_CaptureTarget{true};
    std::vector<Camera*> m_Cameras;
    std::vector<const FullScreenPass*> m_Passes;
    GLsync m_PreviousFrame = nullptr;
};

SdlGlRenderer::SdlGlRenderer(std::unique_ptr<GlWindow> window, const detail::GlFunctions& gl)
    : m_Window(std::move(window)), m_Gl(gl), m_Drawer(m_Gl, m_Window->IsOpenGlEs())
{
}

SdlGlRenderer::~SdlGlRenderer()
{
    m_Window->MakeCurrent();
    if (m_PreviousFrame)
        m_Gl.DeleteSync(m_PreviousFrame);
    m_Drawer.Release();
    m_SceneTarget.Release(m_Gl);
    m_PassTarget.Release(m_Gl);
    m_CaptureTarget.Release(m_Gl);
}

void SdlGlRenderer::Render(Engine& engine)
{
    const PixelSize screen = BeginFrame(engine);
    DrawFrame(engine, {0, screen}, screen);
    m_Window->Present();
    // Offscreen, the swap goes to a pbuffer and flushes nothing, so the driver would keep queuing every
    // frame's commands; a window's swap has flushed already, so this costs it nothing.
    m_Gl.Flush();
    WaitForPreviousFrame();
    // Pictures also go outside scene loads (the loading screen's when it ends, an advert's once closed),
    // and so do the pixels of those that the driver now holds a copy of: what they freed goes back to the
    // system too.
    const bool pixelsFreed = ReleaseUploadedPixels(engine);
    if (m_Drawer.DropUnused() || pixelsFreed)
        ReturnFreedMemory();
}

bool SdlGlRenderer::ReleaseUploadedPixels(const Engine& engine)
{
    detail::GlTextureCache& textures = m_Drawer.Textures();
    detail::GlUiAtlas& atlas = m_Drawer.UiAtlas();
    const bool texturesUploaded = textures.TakeNewUploads();
    if (!atlas.TakeNewUploads() && !texturesUploaded)
        return false;
    return engine.Pictures().ReleaseUploadedPixels(
               [&](const Image& image) { return textures.Holds(image) || atlas.Holds(image); }) > 0;
}

void SdlGlRenderer::WaitForPreviousFrame()
{
    // Nothing paces a swap into a pbuffer either: unchecked, the game runs frames ahead of a software
    // rasteriser, which holds on to the memory of every frame it has queued (26 MB at 540x960). One
    // frame in flight still lets the game step the next frame while the driver draws this one. A browser
    // paces its frames itself, and WebGL 2 cannot wait on a fence.
#ifndef __EMSCRIPTEN__
    if (m_PreviousFrame)
    {
        m_Gl.ClientWaitSync(m_PreviousFrame, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitLimitNanoseconds);
        m_Gl.DeleteSync(m_PreviousFrame);
    }
    m_PreviousFrame = m_Gl.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
#endif
}

Image SdlGlRenderer::Capture(Engine& engine, int scale)
{
    const PixelSize screen = BeginFrame(engine);
    if (scale < 1)
        return {};
    const PixelSize size{screen.width * scale, screen.height * scale};
    if (!m_CaptureTarget.Ensure(m_Gl, size.width, size.height))
        return {};
    DrawFrame(engine, {m_CaptureTarget.Framebuffer(), size}, screen);
    Image image = ReadBack(size);
    // Several times the screen is a lot of memory to keep between rare captures; the next frame makes
    // the pass targets again at the screen's size.
    m_CaptureTarget.Release(m_Gl);
    m_SceneTarget.Release(m_Gl);
    m_PassTarget.Release(m_Gl);
    return image;
}

void SdlGlRenderer::Finish()
{
    m_Window->MakeCurrent();
    m_Gl.Finish();
}

PixelSize SdlGlRenderer::BeginFrame(Engine& engine)
{
    m_Window->MakeCurrent();
    m_Drawer.Textures().SetPixelSource(&engine.Pictures());
    m_Drawer.UiAtlas().SetPixelSource(&engine.Pictures());
    const PixelSize screen = m_Window->DrawableSize();
    engine.Input().SetScreenSize(screen.width, screen.height);
    return screen;
}

void SdlGlRenderer::DrawFrame(Engine& engine, const Output& output, PixelSize screen)
{
    const GlFrameUniforms frame{&engine.GetAssets(), static_cast<float>(engine.GetTime().RealTime()),
                                output.size};
    m_Cameras.clear();
    engine.FindComponents(m_Cameras);
    std::erase_if(m_Cameras, [](const Camera* camera) { return !camera->IsActiveAndEnabled(); });
    std::stable_sort(m_Cameras.begin(), m_Cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->RenderOrder < b->RenderOrder; });
    // Every camera fills the screen, so one that clears to a colour hides all drawn before it: those
    // would cost a whole screen of pixels each for nothing (the loaders' cameras stay under the game's).
    const auto lastClearing =
        std::find_if(m_Cameras.rbegin(), m_Cameras.rend(),
                     [](const Camera* camera) { return camera->ClearFlags == CameraClearFlags::SolidColor; });
    if (lastClearing != m_Cameras.rend())
        m_Cameras.erase(m_Cameras.begin(), std::prev(lastClearing.base()));
    Bind(output);
    if (m_Cameras.empty() || m_Cameras.front()->ClearFlags != CameraClearFlags::SolidColor)
    {
        m_Gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        m_Gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    std::size_t mostPasses = 0;
    for (const Camera* camera : m_Cameras)
        mostPasses = std::max(mostPasses, DrawCamera(engine, *camera, output, frame));
    m_Cameras.clear();
    ReleaseIdleTargets(mostPasses);
    Bind(output);
    m_Drawer.DrawUi(engine.Ui(), screen, frame);
}

std::size_t SdlGlRenderer::DrawCamera(const Engine& engine, const Camera& camera, const Output& output,
                                      const GlFrameUniforms& frame)
{
    CollectPasses(camera, frame);
    const PixelSize sceneSize = SceneSize(output.size);
    // One pass reads the scene and writes the output; only a chain needs a second picture in between.
    const bool offscreen =
        !m_Passes.empty() && m_SceneTarget.Ensure(m_Gl, sceneSize.width, sceneSize.height) &&
        (m_Passes.size() == 1 || m_PassTarget.Ensure(m_Gl, output.size.width, output.size.height));
    if (!offscreen)
        m_Passes.clear();
    const Output scene = offscreen ? Output{m_SceneTarget.Framebuffer(), sceneSize} : output;
    Bind(scene);
    if (offscreen && camera.ClearFlags == CameraClearFlags::DepthOnly)
    {
        // The passes must see what earlier cameras drew under this one.
        m_Gl.BindFramebuffer(GL_READ_FRAMEBUFFER, output.framebuffer);
        m_Gl.BlitFramebuffer(0, 0, output.size.width, output.size.height, 0, 0, sceneSize.width,
                             sceneSize.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        m_Gl.BindFramebuffer(GL_FRAMEBUFFER, scene.framebuffer);
    }
    GLbitfield clear = GL_DEPTH_BUFFER_BIT;
    // A pass that draws the background itself finds it where the picture stays transparent, and the
    // background's pixels are then worked out once, in the pass, instead of once more under the scene.
    const bool passDrawsBackground =
        offscreen && camera.ClearFlags == CameraClearFlags::SolidColor && m_Passes.front()->DrawsBackground;
    if (camera.ClearFlags == CameraClearFlags::SolidColor)
    {
        const Color background = passDrawsBackground ? Color{0.0f, 0.0f, 0.0f, 0.0f} : camera.BackgroundColor;
        m_Gl.ClearColor(background.r, background.g, background.b, passDrawsBackground ? 0.0f : 1.0f);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    m_Gl.Clear(clear);

    m_DrawList.Build(engine.Scenes(), camera);
    const CameraProjection projection = camera.Projection();
    const GlFrameUniforms sceneFrame{frame.assets, frame.time, scene.size};
    m_Drawer.DrawScene(m_DrawList, projection.ProjectionMatrix() * projection.ViewMatrix(), sceneFrame,
                       !passDrawsBackground);
    m_DrawList.Clear();

    GlRenderTarget* source = &m_SceneTarget;
    GlRenderTarget* spare = &m_PassTarget;
    for (std::size_t i = 0; i < m_Passes.size(); ++i)
    {
        const bool last = i + 1 == m_Passes.size();
        Bind(last ? output : Output{spare->Framebuffer(), output.size});
        m_Drawer.DrawPass(*m_Passes[i]->PassMaterial, source->ColorTexture(), frame);
        std::swap(source, spare);
    }
    const std::size_t drawn = m_Passes.size();
    m_Passes.clear();
    return drawn;
}

// Most of a flight draws straight to the screen (the lens and the interference are off), so the offscreen
// pictures are not kept for it: they are as large as the screen, and making them again when a pass starts
// costs nothing that shows.
void SdlGlRenderer::ReleaseIdleTargets(std::size_t mostPasses)
{
    if (mostPasses == 0)
        m_SceneTarget.Release(m_Gl);
    if (mostPasses < 2)
        m_PassTarget.Release(m_Gl);
}

PixelSize SdlGlRenderer::SceneSize(PixelSize output) const
{
    if (m_Passes.empty())
        return output;
    const float scale = std::clamp(m_Passes.front()->SceneScaleFor(output.width, output.height), 0.05f, 1.0f);
    return {std::max(1, static_cast<int>(std::lround(static_cast<float>(output.width) * scale))),
            std::max(1, static_cast<int>(std::lround(static_cast<float>(output.height) * scale)))};
}

void SdlGlRenderer::CollectPasses(const Camera& camera, const GlFrameUniforms& frame)
{
    m_Passes.clear();
    for (const auto& component : camera.Owner().Components())
    {
        const auto* pass = dynamic_cast<const FullScreenPass*>(component.get());
        if (pass && pass->IsActiveAndEnabled() && pass->PassMaterial && pass->ChangesPicture() &&
            m_Drawer.CanDraw(*pass->PassMaterial, frame))
            m_Passes.push_back(pass);
    }
}

void SdlGlRenderer::Bind(const Output& output)
{
    m_Gl.BindFramebuffer(GL_FRAMEBUFFER, output.framebuffer);
    m_Gl.Viewport(0, 0, output.size.width, output.size.height);
}

Image SdlGlRenderer::ReadBack(PixelSize size)
{
    Image image;
    image.width = size.width;
    image.height = size.height;
    image.pixels.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4);
    m_Gl.BindFramebuffer(GL_FRAMEBUFFER, m_CaptureTarget.Framebuffer());
    m_Gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    m_Gl.ReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    m_Gl.BindFramebuffer(GL_FRAMEBUFFER, 0);

    // GL reads from the bottom row up; an Image runs from the top.
    const std::size_t rowBytes = static_cast<std::size_t>(size.width) * 4;
    std::vector<std::uint8_t> row(rowBytes);
    for (int top = 0, bottom = size.height - 1; top < bottom; ++top, --bottom)
    {
        std::uint8_t* upper = image.pixels.data() + static_cast<std::size_t>(top) * rowBytes;
        std::uint8_t* lower = image.pixels.data() + static_cast<std::size_t>(bottom) * rowBytes;
        std::memcpy(row.data(), upper, rowBytes);
        std::memcpy(upper, lower, rowBytes);
        std::memcpy(lower, row.data(), rowBytes);
    }
    for (std::size_t alpha = 3; alpha < image.pixels.size(); alpha += 4)
        image.pixels[alpha] = 255;
    return image;
}
} // namespace

void GlRenderer::LoadDriver()
{
    GlWindow::LoadDriver();
}

std::unique_ptr<GlRenderer> GlRenderer::Create(const GlRendererOptions& options)
{
    std::unique_ptr<GlWindow> window = GlWindow::Open(options);
    if (!window)
        return nullptr;
    detail::GlFunctions gl;
    std::string missing;
    if (!gl.Load(missing))
    {
        Log::Error("No renderer: the OpenGL context lacks " + missing);
        return nullptr;
    }
    const auto* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    Log::Info(std::string("Renderer: ") + (version ? version : "unknown OpenGL version"));
    return std::make_unique<SdlGlRenderer>(std::move(window), gl);
}

} // namespace engine
