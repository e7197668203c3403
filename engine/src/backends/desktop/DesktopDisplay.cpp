#include "engine/platform/Display.h"

#include <cstdlib>
#include <string_view>

namespace engine
{
namespace
{
bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}
} // namespace

bool HasDisplay()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::string_view(driver) == "offscreen")
        return true;
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

} // namespace engine
