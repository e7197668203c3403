#include "engine/backends/SdlInputPump.h"

#include <SDL.h>

#include <optional>
#include <utility>

namespace engine
{
namespace
{
std::optional<Key> KeyFromSdl(SDL_Keycode code)
{
    switch (code)
    {
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_TAB:
        return Key::Tab;
    default:
        return std::nullopt;
    }
}

// Window points to drawable pixels, flipped so that y grows upwards.
Vec2 ToPixels(SDL_Window* window, int x, int y)
{
    if (!window)
        return {static_cast<float>(x), static_cast<float>(y)};
    int windowWidth = 1;
    int windowHeight = 1;
    int pixelWidth = 1;
    int pixelHeight = 1;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(window, &pixelWidth, &pixelHeight);
    const float scaleX = static_cast<float>(pixelWidth) / static_cast<float>(std::max(1, windowWidth));
    const float scaleY = static_cast<float>(pixelHeight) / static_cast<float>(std::max(1, windowHeight));
    return {static_cast<float>(x) * scaleX, static_cast<float>(pixelHeight) - static_cast<float>(y) * scaleY};
}

Vec2 FingerToPixels(const SDL_TouchFingerEvent& finger)
{
    SDL_Window* window = SDL_GetWindowFromID(finger.windowID);
    if (!window)
        window = SDL_GetMouseFocus();
    int pixelWidth = 1;
    int pixelHeight = 1;
    if (window)
        SDL_GL_GetDrawableSize(window, &pixelWidth, &pixelHeight);
    return {finger.x * static_cast<float>(pixelWidth), (1.0f - finger.y) * static_cast<float>(pixelHeight)};
}
} // namespace

SdlInputPump::~SdlInputPump()
{
    if (m_ControllersStarted)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInputPump::StartControllers()
{
    if (!std::exchange(m_ControllersAsked, true))
        m_ControllersStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void SdlInputPump::ControllerButton(InputState& input, int button, bool down)
{
    switch (button)
    {
    case SDL_CONTROLLER_BUTTON_A:
        // A fires the engine while held and presses the focused button.
        input.SetKeyHeld(Key::Space, down);
        input.SetKeyHeld(Key::Enter, down);
        break;
    case SDL_CONTROLLER_BUTTON_B:
        input.SetKeyHeld(Key::Escape, down);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        input.SetKeyHeld(Key::Up, down);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        input.SetKeyHeld(Key::Down, down);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        input.SetKeyHeld(Key::Left, down);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        input.SetKeyHeld(Key::Right, down);
        break;
    default:
        break;
    }
}

WindowRequests SdlInputPump::Pump(InputState& input)
{
    // Fingers that ended last frame are gone now; the rest stand still until they move.
    std::erase_if(m_Fingers,
                  [](const auto& entry) {
                      return entry.second.phase == Touch::Phase::Ended ||
                             entry.second.phase == Touch::Phase::Canceled;
                  });
    for (auto& [id, finger] : m_Fingers)
        finger.phase = Touch::Phase::Stationary;

    WindowRequests requests;
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        switch (event.type)
        {
        case SDL_QUIT:
            requests.quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            requests.appPaused = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            requests.appPaused = false;
            break;
        case SDL_WINDOWEVENT:
            // A browser tab that goes out of sight is hidden rather than minimised.
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                event.window.event == SDL_WINDOWEVENT_HIDDEN)
                requests.appPaused = true;
            else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                     event.window.event == SDL_WINDOWEVENT_SHOWN)
                requests.appPaused = false;
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                requests.focusLost = true;
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                requests.focusLost = false;
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // SDL keeps the opened controller until the subsystem quits.
            SDL_GameControllerOpen(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            requests.anyPress = requests.anyPress || event.type == SDL_CONTROLLERBUTTONDOWN;
            ControllerButton(input, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_F11 && event.type == SDL_KEYDOWN && !event.key.repeat)
                requests.toggleFullscreen = true;
            else if (auto key = KeyFromSdl(event.key.keysym.sym); key && !event.key.repeat)
                input.SetKeyHeld(*key, event.type == SDL_KEYDOWN);
            requests.anyPress = requests.anyPress || (event.type == SDL_KEYDOWN && !event.key.repeat);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as fingers; SDL's mouse copies of them would count twice.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            {
                input.SetMousePosition(
                    ToPixels(SDL_GetWindowFromID(event.button.windowID), event.button.x, event.button.y));
                input.SetMouseButton(event.type == SDL_MOUSEBUTTONDOWN);
                requests.anyPress = requests.anyPress || event.type == SDL_MOUSEBUTTONDOWN;
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                input.SetMousePosition(
                    ToPixels(SDL_GetWindowFromID(event.motion.windowID), event.motion.x, event.motion.y));
            break;
        case SDL_FINGERDOWN:
            requests.anyPress = true;
            m_Fingers[event.tfinger.fingerId] = {FingerToPixels(event.tfinger), Touch::Phase::Began};
            m_TouchIds[event.tfinger.fingerId] = m_NextTouchId++;
            break;
        case SDL_FINGERMOTION:
            if (auto found = m_Fingers.find(event.tfinger.fingerId); found != m_Fingers.end())
            {
                found->second.position = FingerToPixels(event.tfinger);
                if (found->second.phase != Touch::Phase::Began)
                    found->second.phase = Touch::Phase::Moved;
            }
            break;
        case SDL_FINGERUP:
            if (auto found = m_Fingers.find(event.tfinger.fingerId); found != m_Fingers.end())
            {
                found->second.position = FingerToPixels(event.tfinger);
                found->second.phase = Touch::Phase::Ended;
            }
            break;
        default:
            break;
        }
    }
    PublishTouches(input);
    return requests;
}

void SdlInputPump::PublishTouches(InputState& input)
{
    std::vector<Touch> touches;
    for (const auto& [id, finger] : m_Fingers)
        touches.push_back({m_TouchIds[id], finger.position, finger.phase});
    std::erase_if(m_TouchIds, [&](const auto& entry) { return !m_Fingers.contains(entry.first); });
    input.SetTouches(std::move(touches));
}

} // namespace engine
