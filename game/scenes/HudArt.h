#pragma once

#include "engine/render/Image.h"

#include <memory>

namespace game
{

/// The HUD's instrument pictures, drawn in code.
namespace HudArt
{
/// The speedometer's dial: a thin arc from the needle's rest angle to its stop, green at low speed, amber
/// approaching the collision speed and red from it on. Angles in degrees, counter-clockwise from the
/// right, as the needle turns; the picture's centre is the needle's pivot.
std::shared_ptr<const engine::Image> SpeedDial(int size, float angleForZero, float angleForCollision,
                                               float maxAngle);
/// The needle, pointing right from its pivot at the left middle.
std::shared_ptr<const engine::Image> Needle(int length, int thickness);
} // namespace HudArt

} // namespace game
