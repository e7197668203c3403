// The planet's pictures in the backdrop: the level's surfaces, a safe stand-in for a missing one, the
// ground layers' texels, and the disc of a giant planet below a flyby.
#include "game/scenes/PlanetArt.h"

#include "engine/platform/LogCapture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PictureLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "support/GameWorld.h"
#include "support/SceneSearch.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
TEST(PlanetArtTest, ASurfaceTheLibraryLacksIsTheAsteroidsOfTheSameKindAfterAWarning)
{
    const engine::PictureLibrary pictures(SOFTLAND_BUILT_PICTURES, 1);
    engine::LogCapture log;
    const engine::Texture soil = game::PlanetTexture(pictures, "Vulcan_Soil");
    const engine::Texture rock = game::PlanetTexture(pictures, "Vulcan_Mountains");
    EXPECT_EQ(soil.image, pictures.Get("Asteroid_Soil").image);
    EXPECT_EQ(rock.image, pictures.Get("Asteroid_Mountains").image);
    EXPECT_EQ(soil.wrap, engine::TextureWrap::Repeat);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);

    EXPECT_EQ(game::PlanetTexture(pictures, "Mars_Soil").image, pictures.Get("Mars_Soil").image);
}

TEST(PlanetArtTest, OnlyGiantAndOuterWorldsHaveADisc)
{
    EXPECT_EQ(game::PlanetDiscPicture("Jupiter_Mountains"), "Jupiter_Disc");
    EXPECT_EQ(game::PlanetDiscPicture("Pluto_Mountains"), "Pluto_Disc");
    EXPECT_EQ(game::PlanetDiscPicture("Mars_Mountains"), "");
    EXPECT_EQ(game::PlanetDiscPicture(""), "");
}

// Texels per world unit across and down one triangle of a textured mesh, for a texture of the given
// size; down is 0 where the picture does not change with height (under a band's tile).
engine::Vec2 TexelsPerUnit(const engine::Mesh& mesh, std::size_t triangle, engine::Vec2 textureSize)
{
    const std::uint32_t* corner = &mesh.triangles[triangle * 3];
    const engine::Vec3 a = mesh.vertices[corner[0]], b = mesh.vertices[corner[1]],
                       c = mesh.vertices[corner[2]];
    const engine::Vec2 ta = mesh.uvs[corner[0]], tb = mesh.uvs[corner[1]], tc = mesh.uvs[corner[2]];
    // The affine map from the triangle's plane to its texture coordinates: d(uv) = J d(xy).
    const float x1 = b.x - a.x, y1 = b.y - a.y, x2 = c.x - a.x, y2 = c.y - a.y;
    const float det = x1 * y2 - x2 * y1;
    const float duDx = ((tb.x - ta.x) * y2 - (tc.x - ta.x) * y1) / det;
    const float dvDy = ((tc.y - ta.y) * x1 - (tb.y - ta.y) * x2) / det;
    return {std::abs(duDx) * textureSize.x, std::abs(dvDy) * textureSize.y};
}

// A ground picture stretched one way more than the other looks smeared along it: every layer shows its
// texels square, wherever the picture changes with height.
TEST(PlanetArtTest, EveryGroundLayerShowsItsPictureUnstretched)
{
    for (const char* body : {"Moon", "Jupiter"})
    {
        SCOPED_TRACE(body);
        game::LevelSettings level = support::MakeLevel(body);
        level.PlanetMountains = std::string(body) + "_Mountains";
        level.PlanetSoil = std::string(body) + "_Soil";
        support::GameWorld world(support::GameWorld::Options{}.WithLevels({level}));
        world.LoadMainScene();
        world.Runner().RunFrames(1);
        for (const char* layer : {"Mountains", "PlanetPanel0", "SoilMesh"})
        {
            SCOPED_TRACE(layer);
            engine::GameObject* object = world.Engine().Find(layer);
            if (!object)
                object = support::FindDescendant(*world.Engine().Find("PlanetBackground"), layer);
            ASSERT_NE(object, nullptr);
            const engine::MeshRenderer& renderer = *object->GetComponent<engine::MeshRenderer>();
            const engine::Texture texture = renderer.SharedMaterial->MainTexture();
            ASSERT_TRUE(texture.IsValid());
            const engine::Vec2 size{static_cast<float>(texture.image->width),
                                    static_cast<float>(texture.image->height)};
            int banded = 0;
            for (std::size_t t = 0; t < renderer.SharedMesh->triangles.size() / 3; ++t)
            {
                const engine::Vec2 texels = TexelsPerUnit(*renderer.SharedMesh, t, size);
                if (texels.y < 1e-3f)
                    continue;
                ++banded;
                EXPECT_NEAR(texels.y / texels.x, 1.0f, 0.03f) << "triangle " << t;
            }
            EXPECT_GT(banded, 0);
        }
    }
}

const engine::SpriteRenderer& Disc(support::GameWorld& world)
{
    engine::GameObject* disc = support::FindDescendant(*world.Engine().Find("GameCamera"), "PlanetDisc");
    if (!disc)
        throw std::runtime_error("no planet disc under the camera");
    return *disc->GetComponent<engine::SpriteRenderer>();
}

TEST(PlanetArtTest, AFlybyOfAGiantShowsItsDiscAndALandingShowsNone)
{
    game::LevelSettings moon = support::MakeLevel("Moon");
    game::LevelSettings jupiter = support::MakeLevel("Jupiter");
    jupiter.PlanetMountains = "Jupiter_Mountains";
    jupiter.PlanetSoil = "Jupiter_Soil";
    support::GameWorld world(support::GameWorld::Options{}.WithLevels({moon, jupiter}));
    world.LoadMainScene();
    world.Runner().RunFrames(1);
    EXPECT_FALSE(Disc(world).Enabled());

    world.StartPlayOn(1);
    world.Runner().RunFrames(1);
    const engine::SpriteRenderer& disc = Disc(world);
    EXPECT_TRUE(disc.Enabled());
    EXPECT_EQ(disc.Sprite.texture.image, world.Engine().Pictures().Get("Jupiter_Disc").image);
    EXPECT_GT(disc.Sprite.WorldSize().x, 400.0f) << "wider than the view far behind the lander";
}

} // namespace
