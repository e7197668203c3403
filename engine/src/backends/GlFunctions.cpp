#include "GlFunctions.h"

#include <SDL.h>

namespace engine::detail
{

bool GlFunctions::Load(std::string& missing)
{
#define SOFTLAND_GL_LOAD(name)                                                                               \
    name = reinterpret_cast<decltype(name)>(SDL_GL_GetProcAddress("gl" #name));                              \
    if (!name)                                                                                               \
    {                                                                                                        \
        missing = "gl" #name;                                                                                \
        return false;                                                                                        \
    }
    SOFTLAND_GL_FUNCTIONS(SOFTLAND_GL_LOAD)
#undef SOFTLAND_GL_LOAD
    return true;
}

} // namespace engine::detail
