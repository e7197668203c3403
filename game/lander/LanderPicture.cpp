#include "game/lander/LanderPicture.h"

#include "engine/render/PictureLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/mission/LevelManager.h"
#include "game/mission/LevelSettings.h"

#include <array>
#include <charconv>
#include <string_view>

namespace game
{
namespace
{
// In the order of the level file's nations.
constexpr std::array<std::string_view, 6> kLiveries{"USSR", "USA", "Europe", "China", "Japan", "India"};

std::string_view Livery(int nationIndex)
{
    if (nationIndex < 0 || nationIndex >= static_cast<int>(kLiveries.size()))
        return "Generic";
    return kLiveries[static_cast<std::size_t>(nationIndex)];
}

int Year(const std::string& text)
{
    int year = 0;
    std::from_chars(text.data(), text.data() + text.size(), year);
    return year;
}

// Mars landers of the US by era: three legs in the 1970s, airbags in the late 1990s, three legs again
// for the polar lander, the sky crane from the 2010s.
std::string_view UsMarsShape(int year)
{
    if (year < 1990)
        return "Hexa";
    if (year < 2005)
        return "Airbag";
    if (year < 2010)
        return "Hexa";
    return "SkyCrane";
}

std::string_view Shape(const LevelSettings& level, std::string_view livery)
{
    const std::string_view soil = level.PlanetSoil;
    const std::string_view body = soil.substr(0, soil.find('_'));
    if (level.MannedDescription == "Flyby")
        return "Probe";
    if (level.MannedDescription == "Manned")
        return "Crewed";
    if (body == "Titan")
        return "Saucer";
    if (livery == "USSR")
        return "Petals";
    if (livery == "USA")
    {
        if (body == "Moon")
            return "Tripod";
        if (body == "Mars")
            return UsMarsShape(Year(level.MissionYear));
        return "Probe";
    }
    if (livery == "Generic")
        return "Hexa";
    return "Box";
}
} // namespace

std::string LanderPictureFor(const LevelSettings& level)
{
    const std::string_view livery = Livery(level.NationIndex);
    return "Lander_" + std::string(Shape(level, livery)) + "_" + std::string(livery);
}

void LanderPictureChooser::OnFirstFrame()
{
    const LevelManager* levels = LevelManager::Instance();
    engine::SpriteRenderer* renderer = GetComponent<engine::SpriteRenderer>();
    if (!levels || !renderer || levels->Levels.empty())
        return;
    const engine::Picture picture = GetEngine().Pictures().Get(LanderPictureFor(levels->CurrentLevel()));
    if (picture)
        renderer->Sprite = picture.ToSprite(BasePixelsPerUnit);
}

} // namespace game
