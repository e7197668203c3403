#include "game/scenes/CameraRig.h"

#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "game/camera/CameraSettingsPerAspect.h"
#include "game/camera/FisheyeEffect.h"
#include "game/camera/LanderFollowingCamera.h"
#include "game/camera/StartRise.h"
#include "game/camera/TransmissionErrorEffect.h"

#include <array>
#include <memory>

namespace game
{
namespace
{
/// One screen shape's view: the field of view keeps the playing width about the same on every phone, so
/// that the lander is about a tenth of a phone's width; the lowest camera height frames the menu's pad in
/// the lower third, and, zoomed in for the touchdown, puts the pad's line a third of the way up, clear of
/// the instruments along the bottom edge.
struct AspectRow
{
    float maxAspect;
    float minimumHeight;
    float fov;
    float zoomedMinimumHeight;
    float zoomedFov;
    float zoomedDistortion;
};

// Width over height: tall phones (9:21 to 9:18), 9:16 phones, tablets (3:4, 2:3), square windows,
// desktop windows up to 21:9. Every shape sees about as much of the fall below the lander as a 9:16
// phone does, so wide windows get a taller view than their width alone would ask for.
constexpr std::array<AspectRow, 5> kAspectTable{{
    {0.5f, 5.5f, 60.0f, 3.8f, 50.0f, 0.9f},
    {0.6f, 4.8f, 51.0f, 2.9f, 42.0f, 0.8f},
    {0.8f, 4.2f, 44.0f, 2.9f, 42.0f, 0.7f},
    {1.2f, 4.0f, 42.5f, 2.9f, 42.0f, 0.6f},
    {2.5f, 4.3f, 46.0f, 2.9f, 42.0f, 0.45f},
}};
// The camera aims this far below the lander, so that a falling lander stands in the upper third of the
// screen (less its lag behind a fast fall) with the field it falls into in view below it.
constexpr float kFollowOffset = -7.5f;
// Short enough a lag that the lander's place on the screen hardly moves between a hover and a full fall.
constexpr float kFollowSmoothing = 0.2f;
// The approach begins with the lander 16 units above the pad's level, whatever the camera's offset.
constexpr float kApproachHeightAboveSurface = 16.0f;
// Far enough for the backdrop's parallax, near enough for the lander to read at phone size.
constexpr float kCameraDistance = 30.0f;
constexpr engine::Color kSpace{0.027f, 0.043f, 0.102f, 1.0f};
// The lens and the interference are soft: drawing the scene at this share of the screen's size hides in
// them and saves most of the scene's cost on a software renderer. A double-density screen needs no more
// of the scene's pixels than a base one has (0.5 of 1080 x 1920 is 540 x 960). Under the interference's
// noise and scan lines a smaller scene still reads as sharp as the link lets it.
constexpr float kSceneScaleUnderPass = 0.6f;
constexpr float kDoubleDensitySceneScaleUnderPass = 0.5f;
constexpr float kSceneScaleUnderInterference = 0.5f;
constexpr float kDoubleDensitySceneScaleUnderInterference = 0.4f;

void FillAspectTable(CameraSettingsPerAspect& settings)
{
    for (const AspectRow& row : kAspectTable)
    {
        settings.MaxScreenAspects.push_back(row.maxAspect);
        settings.MinimumCameraHeights.push_back(row.minimumHeight);
        settings.CameraFovs.push_back(row.fov);
        settings.ZoomedMinimumCameraHeights.push_back(row.zoomedMinimumHeight);
        settings.ZoomedCameraFovs.push_back(row.zoomedFov);
        settings.ZoomedCameraDistortions.push_back(row.zoomedDistortion);
    }
}
} // namespace

engine::GameObject& BuildGameCamera(engine::Engine& engine)
{
    engine::GameObject& camera = engine.CreateObject("GameCamera");
    // Until the first physics step brings it to the lander (never, on the menu) it rests where the
    // approach would leave it on a common phone, over the planet's surface.
    camera.GetTransform().SetPosition({0.0f, kAspectTable[1].minimumHeight, -kCameraDistance});
    engine::Camera& view = camera.AddComponent<engine::Camera>();
    view.BackgroundColor = kSpace;
    view.FarClipPlane = 1000.0f;
    LanderFollowingCamera& follower = camera.AddComponent<LanderFollowingCamera>();
    follower.UseSmoothFollowing = true;
    follower.Offset = kFollowOffset;
    follower.FollowingSpeed = kFollowSmoothing;
    follower.PlanetApproachOffset = kApproachHeightAboveSurface + kFollowOffset;
    camera.AddComponent<StartRise>();

    auto lens = std::make_shared<engine::Material>("Fisheye");
    FisheyeEffect& pass = camera.AddComponent<FisheyeEffect>();
    pass.PassMaterial = lens;
    pass.SceneScale = kSceneScaleUnderPass;
    pass.DoubleDensitySceneScale = kDoubleDensitySceneScaleUnderPass;
    pass.DisturbedSceneScale = kSceneScaleUnderInterference;
    pass.DisturbedDoubleDensitySceneScale = kDoubleDensitySceneScaleUnderInterference;
    TransmissionErrorEffect& interference = camera.AddComponent<TransmissionErrorEffect>();
    interference.Mat = lens;
    interference.SetEnabled(false);

    CameraSettingsPerAspect& settings = camera.AddComponent<CameraSettingsPerAspect>();
    FillAspectTable(settings);
    settings.MaterialToDistort = lens;
    return camera;
}

} // namespace game
