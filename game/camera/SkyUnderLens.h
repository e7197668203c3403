#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/FullScreenPass.h"
#include "engine/render/MeshRenderer.h"

#include <array>

namespace game
{

/// On the sky: hands the sky's gradient (its quads' vertex colours, at the heights the camera sees them)
/// to the camera's lens every frame, so that the lens draws the sky under the scene instead of the scene
/// drawing it. Under the lens the scene's picture is smaller than the screen, and the sky was most of it.
class SkyUnderLens : public engine::ComponentOf<SkyUnderLens>
{
public:
    /// The sky's quads: each mesh a vertical gradient, rows of two vertices of one colour.
    std::array<engine::Ref<engine::MeshRenderer>, 2> Quads;
    engine::Ref<engine::Camera> View;
    engine::Ref<engine::FullScreenPass> Lens;

    /// How many stops of the gradient the lens takes.
    static constexpr std::size_t MostStops = 8;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    struct Stop
    {
        float height = 0.0f;
        engine::Color color;
    };
    std::array<Stop, MostStops> m_Stops{};
};

} // namespace game
