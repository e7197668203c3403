#pragma once

#include "engine/math/Color.h"

#include <string>
#include <vector>

namespace game
{

/// One level: a real space mission and the numbers that shape its flight. Read-only once loaded.
struct LevelSettings
{
    std::string MissionName;
    std::string MissionYear;
    int NationIndex = 0;
    std::string GravityToShow;
    float GravityToUse = 0.0f;
    /// "Manned", "Unmanned" or "Flyby"; a flyby succeeds when the approach begins.
    std::string MannedDescription;
    float BaseThrust = 0.0f;
    float MinSpeed = 0.0f;
    float MaxSpeed = 0.0f;
    float LanderHeight = 0.0f;
    float CollisionSpeed = 0.0f;
    std::vector<engine::Color> BackgroundColors;
    std::vector<float> BackgroundFactors;
    /// Texture names, resolved by the renderer.
    std::string PlanetMountains;
    std::string PlanetSoil;
    int AssetsIndex = 0;
    float FreeFallMinimumTime = 0.0f;
    bool IsHardcore = false;
    bool IsTransmissionError = false;
    bool ManualLandingPhase = false;
};

} // namespace game
