#include "engine/physics/MeshCollider.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/platform/LogCapture.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/SpriteMeshReplacer.h"
#include "game/world/SpriteMeshTo3D.h"
#include "game/world/SpriteOutlineShape.h"
#include "support/DiscPicture.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr float kPixelsPerUnit = 16.0f;

engine::Sprite Disc(int diameter, engine::Color color = {0.6f, 0.5f, 0.4f, 1.0f})
{
    return engine::Sprite::FromImage(support::DiscPicture(diameter, color), kPixelsPerUnit);
}

/// A sprite object as the obstacle art has it: a picture and its traced outline.
engine::GameObject& AddArt(engine::GameObject& parent, const std::string& name, bool trigger = false)
{
    engine::GameObject& art = parent.CreateChild(name);
    auto& renderer = art.AddComponent<engine::SpriteRenderer>();
    renderer.Sprite = Disc(32);
    game::AddOutlineShape(art, renderer, trigger);
    return art;
}

bool ShowsReplacement(const engine::GameObject& art, const engine::Sprite& replacement)
{
    return art.GetComponent<engine::SpriteRenderer>()->Sprite == replacement;
}

struct PrefixCase
{
    const char* name;
    const char* prefix;
    bool changed;
};

class SpriteMeshReplacerPrefix : public testing::TestWithParam<PrefixCase>
{
};

TEST_P(SpriteMeshReplacerPrefix, OnlyNamesThatStartWithTheLowerCasePrefixInAnyCaseAreSwapped)
{
    const PrefixCase& c = GetParam();
    support::TestEngine test;
    engine::GameObject& root = test.Engine().CreateObject("Obstacles");
    engine::GameObject& art = AddArt(root.CreateChild("Holder"), c.name);
    auto& replacer = root.AddComponent<game::SpriteMeshReplacer>();
    const engine::Sprite replacement = Disc(20, {0.2f, 0.3f, 0.9f, 1.0f});
    replacer.SpritesToUse = {replacement};
    replacer.NameFilterLowercasePrefix = c.prefix;
    replacer.ReplaceSprites();
    EXPECT_EQ(ShowsReplacement(art, replacement), c.changed);
}

INSTANTIATE_TEST_SUITE_P(Names, SpriteMeshReplacerPrefix,
                         testing::Values(PrefixCase{"Rock", "rock", true}, PrefixCase{"rock_2", "rock", true},
                                         PrefixCase{"ROCKY", "rock", true},
                                         PrefixCase{"BigRock", "rock", false},
                                         PrefixCase{"Stone", "rock", false}, PrefixCase{"Stone", "", true}));

TEST(SpriteMeshReplacerTest, TheOutlineIsRetracedForTheNewPictureAndKeepsItsTriggerFlag)
{
    support::TestEngine test;
    engine::GameObject& root = test.Engine().CreateObject("Obstacles");
    engine::GameObject& art = AddArt(root, "rock", true);
    const float before = art.GetComponent<engine::PolygonCollider2D>()->Bounds().extents.x;
    auto& replacer = root.AddComponent<game::SpriteMeshReplacer>();
    replacer.SpritesToUse = {Disc(64)};
    replacer.ReplaceSprites();
    const auto* shape = art.GetComponent<engine::PolygonCollider2D>();
    EXPECT_TRUE(shape->IsTrigger());
    EXPECT_NEAR(shape->Bounds().extents.x, before * 2.0f, 0.2f)
        << "about twice as wide, give or take the edge pixels";
    EXPECT_EQ(art.GetTransform().LocalScale(), (engine::Vec3{1.0f, 1.0f, 1.0f})) << "no shrinking asked for";
}

TEST(SpriteMeshReplacerTest, TheOutlineComesFromTheTracedCopyOfTheChosenPictureWhenOneIsGiven)
{
    support::TestEngine test;
    engine::GameObject& root = test.Engine().CreateObject("Obstacles");
    engine::GameObject& art = AddArt(root, "rock", true);
    auto& replacer = root.AddComponent<game::SpriteMeshReplacer>();
    const engine::Sprite shown = Disc(64);
    replacer.SpritesToUse = {shown};
    // Half the size, so that the outline tells which copy was traced.
    replacer.OutlinesToUse = {Disc(32)};
    replacer.ReplaceSprites();
    EXPECT_TRUE(ShowsReplacement(art, shown));
    EXPECT_NEAR(art.GetComponent<engine::PolygonCollider2D>()->Bounds().extents.x, 1.0f, 0.1f);
}

TEST(SpriteMeshReplacerTest, ShrinkingHalvesTheScaleForAHalfSizePictureAndNeverGrowsIt)
{
    support::TestEngine test;
    engine::GameObject& root = test.Engine().CreateObject("Obstacles");
    engine::GameObject& art = AddArt(root, "rock");
    art.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    auto& replacer = root.AddComponent<game::SpriteMeshReplacer>();
    replacer.DecreaseScaleToFit = true;
    replacer.SpritesToUse = {Disc(16)};
    replacer.ReplaceSprites();
    EXPECT_NEAR(art.GetTransform().LocalScale().x, 1.0f, 0.08f);
    EXPECT_EQ(art.GetTransform().LocalScale().x, art.GetTransform().LocalScale().z);

    const engine::Vec3 shrunk = art.GetTransform().LocalScale();
    replacer.SpritesToUse = {Disc(64)};
    replacer.ReplaceSprites();
    EXPECT_EQ(art.GetTransform().LocalScale(), shrunk);
}

TEST(SpriteMeshReplacerTest, AnInactiveSpriteIsLoggedAndLeftWhenShrinkingAndSwappedOtherwise)
{
    support::TestEngine test;
    engine::GameObject& root = test.Engine().CreateObject("Obstacles");
    engine::GameObject& art = AddArt(root, "RockAsleep");
    art.SetActive(false);
    auto& replacer = root.AddComponent<game::SpriteMeshReplacer>();
    const engine::Sprite replacement = Disc(20);
    replacer.SpritesToUse = {replacement};
    replacer.DecreaseScaleToFit = true;
    engine::LogCapture log;
    replacer.ReplaceSprites();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Info, "Collider RockAsleep needs to be active to decrease scale!"));
    EXPECT_FALSE(ShowsReplacement(art, replacement));

    replacer.DecreaseScaleToFit = false;
    replacer.ReplaceSprites();
    EXPECT_TRUE(ShowsReplacement(art, replacement));
}

engine::GameObject& AddModelTemplate(engine::Engine& engine)
{
    engine::GameObject& model = engine.CreateTemplate("Boulder");
    model.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.25f});
    const std::vector<engine::Vec2> outline{{-1.0f, -1.0f}, {1.0f, -1.0f}, {0.0f, 1.0f}};
    model.AddComponent<engine::MeshRenderer>().SharedMesh =
        std::make_shared<const engine::Mesh>(engine::BuildExtrudedOutlineMesh(outline, 0.4f));
    return model;
}

TEST(SpriteMeshTo3DTest, EveryMatchingSpriteGetsOneModelWithAConvexTriggerShapeAndNoShadows)
{
    support::TestEngine test;
    engine::GameObject& root = test.Engine().CreateObject("Obstacles");
    engine::GameObject& rock = AddArt(root, "rock");
    engine::GameObject& other = AddArt(root, "cloud");
    auto& modeller = root.AddComponent<game::SpriteMeshTo3D>();
    modeller.ModelsToUse = {AddModelTemplate(test.Engine())};
    modeller.NameFilterLowercasePrefix = "rock";

    modeller.AddModelsToSprites();
    modeller.AddModelsToSprites();

    ASSERT_EQ(rock.Children().size(), 1u) << "a second run adds no second model";
    EXPECT_TRUE(other.Children().empty());
    const engine::GameObject& model = *rock.Children().front();
    EXPECT_EQ(model.GetTransform().LocalPosition(), (engine::Vec3{0.0f, 0.0f, 0.25f}));
    const auto* renderer = model.GetComponent<engine::MeshRenderer>();
    EXPECT_FALSE(renderer->DynamicOcclusion);
    EXPECT_FALSE(renderer->CastShadows);
    const auto* exact = model.GetComponent<engine::MeshCollider>();
    ASSERT_TRUE(exact);
    EXPECT_TRUE(exact->Convex());
    EXPECT_TRUE(exact->IsTrigger());
    EXPECT_EQ(exact->SharedMesh(), renderer->SharedMesh);
}

TEST(SpriteMeshTo3DTest, AnInactiveModelDoesNotCountAsAttached)
{
    support::TestEngine test;
    engine::GameObject& root = test.Engine().CreateObject("Obstacles");
    engine::GameObject& rock = AddArt(root, "rock");
    auto& modeller = root.AddComponent<game::SpriteMeshTo3D>();
    modeller.ModelsToUse = {AddModelTemplate(test.Engine())};
    modeller.AddModelsToSprites();
    rock.Children().front()->SetActive(false);
    modeller.AddModelsToSprites();
    EXPECT_EQ(rock.Children().size(), 2u);
}

} // namespace
