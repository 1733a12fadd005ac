#pragma once

#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/base/signal.h"
#include "platform/scene/service.h"

namespace vandrell {

enum class TouchPhase { Began, Moved, Held, Ended };

struct Touch {
    int finger = 0;
    Vec2 position{0};  ///< Pixels from the bottom left.
    Vec2 delta{0};     ///< Since the last frame.
    TouchPhase phase = TouchPhase::Began;
};

enum class Direction { Left, Right, Up, Down };

/// A key that types a character is that character in lower case: `Key{'w'}`, `Key{'1'}`.
enum class Key {
    Backspace = 8,
    Tab = 9,
    Enter = 13,
    Escape = 27,
    Space = 32,
    Left = 256,
    Right,
    Up,
    Down
};

/// Fingers, keys and tilt. The mouse is finger 0. Whatever feeds it (the window, a test) queues
/// events, and they take effect at the beginning of the next frame. Gestures are raised whether or
/// not a widget lies under the finger.
class Input final : public Service {
public:
    // Gestures.
    Signal<int, Vec2> FingerDown;        ///< Finger, position.
    Signal<int, Vec2, double> FingerUp;  ///< Finger, position, real seconds held.
    Signal<int, Vec2, Vec2> FingerDrag;  ///< Finger, position, movement since the last drag.
    Signal<int, Direction> FingerSwipe;  ///< A quick straight stroke, raised as the finger lifts.

    // This frame.
    const std::vector<Touch>& Touches() const { return touches_; }
    bool IsHeld(Key key) const;
    bool WasPressed(Key key) const;
    const std::string& TypedText() const { return typed_; }
    Vec3 Acceleration() const { return acceleration_; }  ///< In g.

    // Feeding it.
    void PressFinger(int finger, Vec2 position);
    void MoveFinger(int finger, Vec2 position);
    void LiftFinger(int finger);
    void PressKey(Key key);
    void ReleaseKey(Key key);
    void Type(const std::string& text);
    void SetAcceleration(const Vec3& g) { acceleration_ = g; }

    void BeginFrame() override;

private:
    std::vector<Touch> touches_;
    std::string typed_;
    Vec3 acceleration_{0};
};

}  // namespace vandrell
