// The pictures of the HUD, the menus and the loading screen: every one the scenes ask for is built, and the
// pickers have one picture for each value the levels file can give them.
#include "engine/audio/AudioSource.h"
#include "engine/platform/LogCapture.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiImage.h"
#include "game/hud/MenuButtonWidgets.h"
#include "game/hud/MenuGroupWidgets.h"
#include "game/scenes/LoaderScene.h"
#include "support/GameWorld.h"
#include "support/SceneSearch.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
bool AnyPictureMissing(const engine::LogCapture& log)
{
    for (const engine::LogEntry& entry : log.Entries())
        if (entry.text.find("No picture named") != std::string::npos)
            return true;
    return false;
}

// Every image below the root shows a picture: none is left a plain rectangle.
void ExpectEveryImageHasAPicture(engine::GameObject& root)
{
    support::ForEachDescendant(root,
                               [](engine::GameObject& object)
                               {
                                   const engine::UiImage* image = object.GetComponent<engine::UiImage>();
                                   if (!image)
                                       return;
                                   EXPECT_TRUE(image->Sprite() && image->Sprite()->IsValid())
                                       << object.Name() << " has no picture";
                               });
}

std::size_t ActiveChildren(const engine::GameObject& picker)
{
    std::size_t active = 0;
    for (const auto& child : picker.Children())
        active += child->ActiveSelf() ? 1 : 0;
    return active;
}

class MainScenePictures : public testing::Test
{
protected:
    MainScenePictures()
    {
        m_World.LoadMainScene();
        m_World.Runner().RunFrames(3);
    }

    engine::GameObject& Object(const std::string& name)
    {
        engine::GameObject* object = m_World.Engine().Find(name);
        if (!object)
            ADD_FAILURE() << "no object " << name;
        return *object;
    }

    support::GameWorld m_World;
};

TEST_F(MainScenePictures, EveryImageOfTheMenuTheHudAndTheAltitudeScaleIsAPictureThatExists)
{
    EXPECT_FALSE(AnyPictureMissing(m_World.Log()));
    for (const char* canvas : {"Canvas", "HudCanvas", "AltitudeCanvas"})
        ExpectEveryImageHasAPicture(Object(canvas));

    engine::GameObject& menu = Object("Canvas");
    const auto* start =
        support::FindDescendant(menu, "START")->GetComponent<game::ChangePlayButtonAfterNewLevel>();
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->AlternateImage && start->AlternateImage->IsValid());
    const auto* music =
        support::FindDescendant(menu, "MusicLamp")->GetComponent<game::MusicToggleController>();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->m_ImageForOn && music->m_ImageForOn->IsValid());
    EXPECT_TRUE(music->m_ImageForOff && music->m_ImageForOff->IsValid());
    EXPECT_NE(music->m_ImageForOn, music->m_ImageForOff);
}

TEST_F(MainScenePictures, TheMissionPanelHasAFlagForEveryNationAndAPictureForEveryCrew)
{
    std::ifstream file(std::filesystem::path(SOFTLAND_SOURCE_ASSETS) / "levels" / "levels.json");
    const nlohmann::json levels = nlohmann::json::parse(file);
    engine::GameObject& hud = Object("HudCanvas");
    engine::GameObject* flags = support::FindDescendant(hud, "NationFlag");
    engine::GameObject* crews = support::FindDescendant(hud, "CrewType");
    ASSERT_TRUE(flags && crews);
    EXPECT_EQ(flags->Children().size(), levels.at("nations").size());
    // Manned, unmanned and flyby.
    EXPECT_EQ(crews->Children().size(), 3u);
    EXPECT_EQ(ActiveChildren(*flags), 1u);
    EXPECT_EQ(ActiveChildren(*crews), 1u);
}

TEST(LoaderScenePictures, TheLoadingScreenShowsItsBackgroundAndLogo)
{
    engine::LogCapture log;
    support::TestEngine test;
    game::BuildLoaderScene(test.Engine(), nullptr);
    engine::GameObject* loader = test.Engine().Find("LoadingSceneController");
    ASSERT_NE(loader, nullptr);
    EXPECT_FALSE(AnyPictureMissing(log));
    ExpectEveryImageHasAPicture(*loader);
    const auto& logo =
        support::FindDescendant(*loader, "LoadingLogo")->GetComponent<engine::UiImage>()->Sprite();
    EXPECT_EQ(logo->width, logo->height) << "the logo is shown in a square";
    for (const std::string& picture : game::LoaderScenePictures())
        EXPECT_NE(support::FindDescendant(*loader, picture), nullptr)
            << picture << " is decoded ahead for nothing";
    // A window run opens the mixer only after the first frame, which shows this scene.
    std::vector<engine::AudioSource*> sounds;
    test.Engine().FindComponents(sounds);
    EXPECT_TRUE(sounds.empty());
}

// The player waits for the first frame: on a sharp screen it shows the base-density drafts, a quarter of the
// pixels to decode and upload, and the next frame the sharp copies; on a base screen both are the same.
TEST(LoaderScenePictures, TheFirstFrameShowsTheBaseDraftsAndTheNextTheScreensDensity)
{
    for (const int density : {1, 2})
    {
        SCOPED_TRACE("density " + std::to_string(density));
        engine::LogCapture log;
        engine::EngineConfig config;
        config.pictureDensity = density;
        support::TestEngine test(config);
        game::BuildLoaderScene(test.Engine(), nullptr);
        engine::GameObject* loader = test.Engine().Find("LoadingSceneController");
        ASSERT_NE(loader, nullptr);
        const auto shownWidth = [&](const std::string& picture) {
            return support::FindDescendant(*loader, picture)
                ->GetComponent<engine::UiImage>()
                ->Sprite()
                ->width;
        };
        std::vector<int> draftWidths;
        test.RunFrames(1, 0.02);
        for (const std::string& picture : game::LoaderScenePictures())
            draftWidths.push_back(shownWidth(picture));
        test.RunFrames(1, 0.02);
        for (std::size_t i = 0; i < draftWidths.size(); ++i)
            EXPECT_EQ(shownWidth(game::LoaderScenePictures()[i]), draftWidths[i] * density);
        // Nothing shows the drafts any more: the library keeps only what is on screen.
        EXPECT_EQ(test.Engine().Pictures().LoadedCount(), game::LoaderScenePictures().size());
    }
}

} // namespace
