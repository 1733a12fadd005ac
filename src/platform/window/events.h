#pragma once

#include <SDL.h>

#include <map>
#include <memory>

#include "platform/base/math.h"

namespace vandrell {

class Input;
class Window;
class World;

/// Carries the system's events into a world: touches, the mouse, keys, tilt, size and closing.
class EventPump {
public:
    EventPump(World& world, const Window& window);

    /// Takes every event that is waiting.
    void Pump();
    /// Minimised, or sent to the background.
    bool IsHidden() const { return hidden_; }

private:
    void Take(const SDL_Event& event);
    void TakeWindow(const SDL_WindowEvent& event);
    void TakeFinger(const SDL_TouchFingerEvent& event);
    void TakeKey(const SDL_KeyboardEvent& event);
    Vec2 MousePixel(Uint32 windowId, int x, int y) const;
    /// From shares of the window's size, counted from its top left.
    Vec2 Pixel(Vec2 share) const;

    World& world_;
    const Window& window_;
    Input& input_;
    /// The game numbers fingers from 0; the system's ids are arbitrary.
    std::map<SDL_FingerID, int> fingers_;
    std::shared_ptr<SDL_Sensor> accelerometer_;
    bool hidden_ = false;
};

}  // namespace vandrell
