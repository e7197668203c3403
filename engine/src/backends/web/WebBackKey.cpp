// The browser's back gesture (or button) is the back key: the page catches it and calls this.
#include <SDL.h>
#include <emscripten.h>

#include <array>

extern "C" EMSCRIPTEN_KEEPALIVE void softland_back_pressed()
{
    for (const Uint32 type : std::array<Uint32, 2>{SDL_KEYDOWN, SDL_KEYUP})
    {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = SDLK_AC_BACK;
        event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        SDL_PushEvent(&event);
    }
}
