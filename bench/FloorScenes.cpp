#include "FloorScenes.h"

#include "BenchDataFolder.h"
#include "engine/geometry/Image.h"
#include "engine/render/Camera.h"
#include "engine/render/FullScreenPass.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace
{
// The game's share of the screen under its lens alone, the larger of its shares (the interference's is
// smaller): on a base screen and on a double-density one.
constexpr float kSceneScaleUnderLens = 0.6f;
constexpr float kDoubleDensitySceneScaleUnderLens = 0.5f;
constexpr int kQuadPictureSize = 256;

void BuildLensOnly(engine::Engine& engine)
{
    engine::GameObject& cameraObject = engine.CreateObject("Camera");
    cameraObject.AddComponent<engine::Camera>();
    auto lens = std::make_shared<engine::Material>("Fisheye");
    lens->SetFloat("_Distortion", 0.001f);
    auto& pass = cameraObject.AddComponent<engine::FullScreenPass>();
    pass.PassMaterial = lens;
    pass.SceneScale = kSceneScaleUnderLens;
    pass.DoubleDensitySceneScale = kDoubleDensitySceneScaleUnderLens;
}

std::shared_ptr<const engine::Image> GradientPicture()
{
    auto image = std::make_shared<engine::Image>();
    image->width = kQuadPictureSize;
    image->height = kQuadPictureSize;
    for (int y = 0; y < kQuadPictureSize; ++y)
        for (int x = 0; x < kQuadPictureSize; ++x)
            image->pixels.insert(image->pixels.end(),
                                 {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 128, 255});
    return image;
}

void BuildTexturedQuad(engine::Engine& engine)
{
    engine::GameObject& cameraObject = engine.CreateObject("Camera");
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject.AddComponent<engine::Camera>();
    // A hundred units ahead of a 60° view and larger than it at any phone's shape.
    engine::GameObject& quadObject = engine.CreateObject("Quad");
    quadObject.GetTransform().SetPosition({0.0f, 0.0f, 90.0f});
    auto& quad = quadObject.AddComponent<engine::MeshRenderer>();
    quad.SharedMesh = std::make_shared<engine::Mesh>(engine::BuildQuadMesh(130.0f, 130.0f));
    quad.SharedMaterial = std::make_shared<engine::Material>("Unlit");
    quad.SharedMaterial->Queue = engine::RenderQueue::Opaque;
    quad.SharedMaterial->SetMainTexture(engine::Texture{GradientPicture()});
}
} // namespace

FloorScene::FloorScene(FloorKind kind, int width, int height)
    : m_Window(width, height), m_Folder(MakeBenchDataFolder())
{
    engine::EngineConfig config{m_Folder, SOFTLAND_SOURCE_ASSETS};
    config.picturesRoot = SOFTLAND_BUILT_PICTURES;
    m_Engine = std::make_unique<engine::Engine>(std::move(config));
    if (kind == FloorKind::FullScreenPass)
        BuildLensOnly(*m_Engine);
    else
        BuildTexturedQuad(*m_Engine);
    m_Engine->RunFrame(1.0 / 60.0);
    if (!m_Window.IsOpen())
        return;
    // The first frames compile the shaders and upload the pictures.
    for (int i = 0; i < 3; ++i)
        m_Window.TimedFrame(*m_Engine);
}

FloorScene::~FloorScene()
{
    m_Engine.reset();
    std::error_code ignored;
    std::filesystem::remove_all(m_Folder, ignored);
}

void FramesAgainstFloor::Add(BenchWindow::FrameTime frame, BenchWindow::FrameTime floor)
{
    m_Frame.push_back(frame.wallMilliseconds);
    m_Floor.push_back(floor.wallMilliseconds);
    m_FrameCpu.push_back(frame.cpuMilliseconds);
    m_FloorCpu.push_back(floor.cpuMilliseconds);
}

void FramesAgainstFloor::Report(benchmark::State& state) const
{
    const double frame = Median(m_Frame);
    const double floor = Median(m_Floor);
    const double frameCpu = Median(m_FrameCpu);
    const double floorCpu = Median(m_FloorCpu);
    state.counters["median_ms"] = frame;
    state.counters["floor_ms"] = floor;
    state.counters["ratio_to_floor"] = floor > 0.0 ? frame / floor : 0.0;
    state.counters["median_cpu_ms"] = frameCpu;
    state.counters["cpu_ratio_to_floor"] = floorCpu > 0.0 ? frameCpu / floorCpu : 0.0;
}
