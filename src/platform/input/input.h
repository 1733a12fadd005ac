#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/base/signal.h"
#include "platform/scene/service.h"

namespace vandrell {

class Device;

enum class TouchPhase { Began, Moved, Held, Ended };

struct Touch {
    int finger = 0;
    Vec2 position{0};  ///< Pixels from the bottom left.
    Vec2 delta{0};     ///< Since the last frame.
    TouchPhase phase = TouchPhase::Began;
};

enum class Direction { Left, Right, Up, Down, Diagonal };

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
///
/// At a desk the left and right arrow keys stand for a swipe, and the space bar for a finger held
/// at the right edge. They raise gestures as kKeyFinger but are no touches, so they click nothing.
class Input final : public Service {
public:
    static constexpr int kMouseFinger = 0;
    static constexpr int kKeyFinger = 99;

    explicit Input(const Device& device) : device_(device) {}

    // Gestures.
    Signal<int, Vec2> FingerDown;        ///< Finger, position.
    Signal<int, Vec2, double> FingerUp;  ///< Finger, position, real seconds held.
    /// Finger, position, movement since the last drag. At most once a finger in a frame.
    Signal<int, Vec2, Vec2> FingerDrag;
    Signal<int, Direction> FingerSwipe;  ///< A quick stroke, raised as the finger lifts.

    // This frame.
    const std::vector<Touch>& Touches() const { return touches_; }
    /// Where the mouse is, pressed or not.
    Vec2 Pointer() const { return pointer_; }
    bool IsHeld(Key key) const { return held_.contains(key); }
    bool WasPressed(Key key) const { return pressed_.contains(key); }
    bool WasReleased(Key key) const { return released_.contains(key); }
    /// UTF-8, with Backspace, Tab and Enter in their places as control characters.
    const std::string& TypedText() const { return typed_; }
    Vec3 Acceleration() const { return acceleration_; }  ///< In g.

    /// While a text input has the keyboard, no key stands for a gesture.
    void SetTyping(bool typing) { typing_ = typing; }
    bool IsTyping() const { return typing_; }

    // Feeding it.
    void PressFinger(int finger, Vec2 position);
    /// For a finger that is not down, this only moves the pointer.
    void MoveFinger(int finger, Vec2 position);
    void LiftFinger(int finger);
    void PressKey(Key key);
    void ReleaseKey(Key key);
    void Type(const std::string& text) { nextTyped_ += text; }
    void SetAcceleration(const Vec3& g) { acceleration_ = g; }

    void BeginFrame() override;

private:
    struct FingerEvent {
        int finger;
        TouchPhase phase;
        Vec2 position;
    };
    struct KeyEvent {
        Key key;
        bool down;
    };
    /// Where and when a finger came down.
    struct Stroke {
        Vec2 start;
        double began;
    };

    void TakeFingerEvents();
    bool Apply(const FingerEvent& event);
    void RaiseGestures(const Touch& touch);
    void TakeKeyEvents();
    void StandInForFinger(const KeyEvent& event);

    const Device& device_;
    std::vector<FingerEvent> fingerEvents_;
    std::vector<KeyEvent> keyEvents_;
    std::string nextTyped_;

    std::vector<Touch> touches_;
    std::map<int, Stroke> strokes_;
    std::set<Key> held_, pressed_, released_;
    std::string typed_;
    Vec2 pointer_{0};
    Vec3 acceleration_{0};
    double now_ = 0;  ///< Real seconds.
    bool typing_ = false;
};

}  // namespace vandrell
