// Where the lander and the pad stand on the screen during a real descent, against what the HUD draws,
// on one screen of every row of the camera's aspect table.
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiDrawList.h"
#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

namespace
{
// The pad's top, where a landed lander's centre rests at height 0; the lander's collider is 1.6 × 2.
constexpr float kPadTop = -1.0f;
constexpr engine::Vec2 kLanderHalfSize{0.8f, 1.0f};

struct ScreenShape
{
    int width;
    int height;
};

std::string Describe(const ScreenShape& shape)
{
    return std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

struct ScreenBox
{
    float left, bottom, right, top;

    bool Overlaps(const engine::UiDrawItem& item) const
    {
        return left < item.x + item.width && item.x < right && bottom < item.y + item.height && item.y < top;
    }
};

/// The numbers of the first landing mission, from a lower start; with or without the manual landing
/// phase, whose camera shifts the lander sideways.
game::LevelSettings FirstLanding(bool manualLanding)
{
    game::LevelSettings level = support::MakeLevel("Moon", 200.0f);
    level.GravityToUse = 0.8f;
    level.BaseThrust = 960.0f;
    level.MinSpeed = 2.0f;
    level.MaxSpeed = 18.0f;
    level.CollisionSpeed = 4.8f;
    level.ManualLandingPhase = manualLanding;
    return level;
}

class FlightLayout
{
public:
    FlightLayout(ScreenShape shape, bool manualLanding)
        : m_Shape(shape), m_World(support::GameWorld::Options().WithLevels({FirstLanding(manualLanding)}))
    {
        m_World.Engine().Input().SetScreenSize(shape.width, shape.height);
        m_World.StartPlayOn(0);
    }

    support::GameWorld& World() { return m_World; }
    game::LanderController& Lander() { return *game::LanderController::Instance(); }
    engine::Vec3 LanderPosition() { return Lander().Owner().GetTransform().Position(); }

    /// A careful pilot: it brakes below the height where the fall must be slowed, to land under the limit.
    void Pilot()
    {
        const float height = LanderPosition().y;
        const float speed = std::abs(Lander().CurrentVelocity);
        const bool brake = height < 60.0f && speed > 2.0f;
        m_World.Engine().Input().SetKeyHeld(engine::Key::Space, brake);
    }

    /// The box of a world rectangle on the screen, in pixels from the bottom-left corner.
    ScreenBox Project(engine::Vec3 centre, engine::Vec2 halfSize)
    {
        const engine::Camera& camera = *m_World.Engine().FindComponent<engine::Camera>();
        const engine::Vec3 low =
            camera.WorldToViewportPoint({centre.x - halfSize.x, centre.y - halfSize.y, 0.0f});
        const engine::Vec3 high =
            camera.WorldToViewportPoint({centre.x + halfSize.x, centre.y + halfSize.y, 0.0f});
        const auto w = static_cast<float>(m_Shape.width);
        const auto h = static_cast<float>(m_Shape.height);
        return {low.x * w, low.y * h, high.x * w, high.y * h};
    }

    /// The first visible UI item that covers the box, or nullptr. A picture over the whole screen is a
    /// frame round its edges (the manual landing's), not a panel.
    const engine::UiDrawItem* CoveredBy(const ScreenBox& box)
    {
        const auto w = static_cast<float>(m_Shape.width);
        const auto h = static_cast<float>(m_Shape.height);
        for (const engine::UiDrawItem& item : m_World.Engine().Ui().Items())
        {
            const bool frame = item.width >= w && item.height >= h;
            if (item.color.a > 0.05f && !frame && box.Overlaps(item))
                return &item;
        }
        return nullptr;
    }

    float ScreenFraction(float pixelsFromBottom) const
    {
        return pixelsFromBottom / static_cast<float>(m_Shape.height);
    }

private:
    ScreenShape m_Shape;
    support::GameWorld m_World;
};

class FlightLayoutTest : public testing::TestWithParam<std::tuple<ScreenShape, bool>>
{
protected:
    const ScreenShape& Shape() const { return std::get<0>(GetParam()); }
    bool ManualLanding() const { return std::get<1>(GetParam()); }
};

// Rows of the aspect table: tall phones, 9:16 phones, tablets, square windows, desktop windows to 21:9.
INSTANTIATE_TEST_SUITE_P(EveryAspectRow, FlightLayoutTest,
                         testing::Combine(testing::Values(ScreenShape{1080, 2520}, ScreenShape{540, 960},
                                                          ScreenShape{1080, 1920}, ScreenShape{1536, 2048},
                                                          ScreenShape{1000, 1000}, ScreenShape{1280, 720},
                                                          ScreenShape{2520, 1080}),
                                          testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<ScreenShape, bool>>& flight) {
                             return Describe(std::get<0>(flight.param)) +
                                    (std::get<1>(flight.param) ? "ManualLanding" : "Plain");
                         });

// The falling lander stands high on the screen, so that what it falls into is in view; during the approach
// neither the lander nor the pad's line under it is ever behind anything the HUD draws.
TEST_P(FlightLayoutTest, TheFieldAheadAndThePadStayInTheClear)
{
    FlightLayout layout(Shape(), ManualLanding());
    float lowestInFall = 1.0f;
    int approachFrames = 0;
    float padAtEnd = 0.0f;
    const bool ended = layout.World().Runner().RunUntil(
        [&]
        {
            layout.Pilot();
            game::LanderController& lander = layout.Lander();
            if (lander.IsLanded || lander.IsDestroyed)
                return true;
            const engine::Vec3 position = layout.LanderPosition();
            const ScreenBox landerBox = layout.Project(position, kLanderHalfSize);
            if (!layout.World().Levels().ApproachingPlanet)
            {
                if (position.y > 60.0f && std::abs(lander.CurrentVelocity) > 8.0f)
                    lowestInFall = std::min(lowestInFall, layout.ScreenFraction(landerBox.bottom));
                return ::testing::Test::HasFailure();
            }
            ++approachFrames;
            const ScreenBox padBox = layout.Project({position.x, kPadTop, 0.0f}, {kLanderHalfSize.x, 0.05f});
            padAtEnd = layout.ScreenFraction(padBox.bottom);
            if (const engine::UiDrawItem* item = layout.CoveredBy(landerBox))
                ADD_FAILURE() << "the lander at height " << position.y << " is under a HUD item at ("
                              << item->x << ", " << item->y << ") " << item->width << "x" << item->height;
            if (padBox.top <= static_cast<float>(Shape().height) && padBox.bottom >= 0.0f)
                if (const engine::UiDrawItem* item = layout.CoveredBy(padBox))
                    ADD_FAILURE() << "the pad's line is under a HUD item at (" << item->x << ", " << item->y
                                  << ") " << item->width << "x" << item->height << ", lander at "
                                  << position.y;
            return ::testing::Test::HasFailure();
        },
        120.0);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(layout.Lander().IsLanded) << "the careful pilot lands";
    EXPECT_EQ(layout.Lander().End().cause, game::AttemptEndCause::Touchdown);
    EXPECT_GT(layout.Lander().End().speed, 0.0f) << "the touchdown's speed, for the result card";
    EXPECT_LT(layout.Lander().End().speed, 4.8f);
    EXPECT_GT(approachFrames, 0);
    EXPECT_GT(lowestInFall, 0.55f) << "the falling lander stands in the upper part of the screen";
    // At the touchdown the pad's line is about a third of the way up: the lower edge's instruments below it.
    EXPECT_GT(padAtEnd, 0.28f);
    EXPECT_LT(padAtEnd, 0.4f);
}

} // namespace
