/*
 * Empties SDL's event queue into a world's Input, turning key codes into the game's keys, and
 * touches and mouse points into pixels counted from the bottom left. Pump is called over and over;
 * Take sorts each event by type and passes window, touch and key events to their own methods.
 * After the queue, Pump gives Device the current drawable size and Input the current tilt. Between
 * calls, fingers_ remembers which touches are down, and hidden_ whether the window was last
 * reported out of sight.
 */
#include "platform/window/events.h"

#include <algorithm>
#include <optional>

#include "platform/input/input.h"
#include "platform/outside/device.h"
#include "platform/scene/world.h"
#include "platform/window/window.h"

namespace vandrell {
namespace {

// The arrows, keypad Enter and Back have SDL codes far above ASCII, so they are listed by hand.
// Other codes from 1 to 126 pass through unchanged, so SDLK_a becomes Key{97}; the rest give
// nothing.
std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_AC_BACK: return Key::Escape;
        default: return code > 0 && code < SDLK_DELETE ? std::optional(Key{code}) : std::nullopt;
    }
}

// Takes the first accelerometer that opens; a failed open leaves found null and the search goes
// on. The deleter runs even for a null pointer, so a machine without an accelerometer ends the
// subsystem too.
std::shared_ptr<SDL_Sensor> OpenAccelerometer() {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return nullptr;
    SDL_Sensor* found = nullptr;
    for (int i = 0; i < SDL_NumSensors() && !found; ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) found = SDL_SensorOpen(i);
    }
    // Ending the subsystem closes the sensor.
    return {found, [](SDL_Sensor*) { SDL_QuitSubSystem(SDL_INIT_SENSOR); }};
}

}  // namespace

EventPump::EventPump(World& world, const Window& window)
    : world_(world),
      window_(window),
      input_(world.Use<Input>()),
      accelerometer_(OpenAccelerometer()) {}

void EventPump::Pump() {
    // This also raises and lowers an on-screen keyboard.
    if (input_.IsTyping() != static_cast<bool>(SDL_IsTextInputActive())) {
        input_.IsTyping() ? SDL_StartTextInput() : SDL_StopTextInput();
    }
    for (SDL_Event event; SDL_PollEvent(&event);) Take(event);
    // The window is asked each time instead of waiting for a resize event, so a change of pixel
    // density is noticed as well.
    world_.Use<Device>().screenSize = window_.Size();

    // The sensor reports the force that holds the device up; the game wants gravity.
    Vec3f force;
    // SDL writes three floats starting at x, which relies on x, y and z lying side by side.
    if (accelerometer_ && SDL_SensorGetData(accelerometer_.get(), &force.x, 3) == 0) {
        // Lying flat with the screen up, a resting device reads about (0, 0, 9.8), which becomes
        // (0, 0, -1): gravity in units of g.
        input_.SetAcceleration(-force / SDL_STANDARD_GRAVITY);
    }
}

void EventPump::Take(const SDL_Event& event) {
    // Binding the reference reads nothing; only the two button cases look through it, when this
    // member of the union is the one filled in.
    const SDL_MouseButtonEvent& button = event.button;
    switch (event.type) {
        case SDL_QUIT: world_.RequestQuit(); break;
        case SDL_APP_WILLENTERBACKGROUND: hidden_ = true; break;
        case SDL_APP_DIDENTERFOREGROUND: hidden_ = false; break;
        case SDL_WINDOWEVENT: TakeWindow(event.window); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: TakeFinger(event.tfinger); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: TakeKey(event.key); break;
        case SDL_TEXTINPUT: input_.Type(event.text.text); break;
        case SDL_MOUSEMOTION:
            input_.MoveFinger(Input::kMouseFinger,
                              MousePixel(event.motion.windowID, event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (button.button != SDL_BUTTON_LEFT) break;
            input_.PressFinger(Input::kMouseFinger,
                               MousePixel(button.windowID, button.x, button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (button.button == SDL_BUTTON_LEFT) input_.LiftFinger(Input::kMouseFinger);
            break;
        default: break;
    }
}

void EventPump::TakeWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: hidden_ = false; break;
        default: break;
    }
}

void EventPump::TakeFinger(const SDL_TouchFingerEvent& event) {
    const Vec2 pixel = Pixel({event.x, event.y});
    if (event.type == SDL_FINGERDOWN) {
        // Finds the smallest number not in use: with 0 and 1 down, lifting 0 and touching again
        // gives 0, not 2.
        int free = 0;
        while (std::ranges::any_of(fingers_, [&](auto each) { return each.second == free; }))
            ++free;
        fingers_[event.fingerId] = free;
        input_.PressFinger(free, pixel);
        return;
    }
    const auto finger = fingers_.find(event.fingerId);
    if (finger == fingers_.end()) return;
    // A lift moves the finger first as well, so that it goes up at the place the system reported
    // last.
    input_.MoveFinger(finger->second, pixel);
    if (event.type == SDL_FINGERUP) {
        input_.LiftFinger(finger->second);
        fingers_.erase(finger);
    }
}

void EventPump::TakeKey(const SDL_KeyboardEvent& event) {
    const std::optional<Key> key = KeyOf(event.keysym.sym);
    if (!key) return;
    // Key-downs that the system repeats are not filtered out, so PressKey can come several times
    // before one ReleaseKey.
    event.type == SDL_KEYDOWN ? input_.PressKey(*key) : input_.ReleaseKey(*key);
}

// The mouse is reported in points, which on a dense display are larger than pixels.
Vec2 EventPump::MousePixel(Uint32 windowId, int x, int y) const {
    IVec2 points = window_.Size();
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        SDL_GetWindowSize(window, &points.x, &points.y);
    }
    // The half aims at the middle of a point: in a window 640 points and 1280 pixels wide, x = 0
    // becomes 0.5 / 640 * 1280 = 1, the middle of that point's two pixels.
    return Pixel((Vec2(x, y) + 0.5f) / Vec2(glm::max(points, 1)));
}

Vec2 EventPump::Pixel(Vec2 share) const {
    // Shares count down from the top and pixels up from the bottom: at 1280x720 the share (0.25,
    // 0.25) is pixel (320, 540).
    return Vec2(share.x, 1 - share.y) * Vec2(window_.Size());
}

}  // namespace vandrell
