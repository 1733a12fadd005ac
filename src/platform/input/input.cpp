#include "platform/input/input.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/outside/device.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

constexpr double kLongestSwipe = 0.7;    // Seconds.
constexpr double kShortestSwipe = 0.25;  // Inches.
// How many times longer a swipe runs along its axis than across it.
constexpr float kSwipeStraightness = 1.7f;

// An arrow key drags this share of the screen's width in one step.
constexpr float kKeySwipeShare = 0.1f;
// Where the space bar's finger rests, in shares of the screen.
constexpr Vec2 kKeyFingerPlace{0.98f, 0.4f};

std::optional<Direction> SwipeDirection(Vec2 stroke, double seconds, double dpi) {
    // The length limit scales with the screen: at 160 dpi a swipe needs at least 40 pixels.
    if (seconds > kLongestSwipe || glm::length(stroke) < kShortestSwipe * dpi) return std::nullopt;
    const Vec2 reach = glm::abs(stroke);
    // A stroke of (200, 100) goes right, since 200 is at least 170; (150, 100) passes neither test
    // and is diagonal.
    if (reach.x >= kSwipeStraightness * reach.y) {
        return stroke.x < 0 ? Direction::Left : Direction::Right;
    }
    if (reach.y >= kSwipeStraightness * reach.x) {
        return stroke.y < 0 ? Direction::Down : Direction::Up;
    }
    return Direction::Diagonal;
}

}  // namespace

void Input::PressFinger(int finger, Vec2 position) {
    fingerEvents_.push_back({finger, TouchPhase::Began, position});
}

void Input::MoveFinger(int finger, Vec2 position) {
    fingerEvents_.push_back({finger, TouchPhase::Moved, position});
}

void Input::LiftFinger(int finger) {
    // The position is a filler that Apply() does not read; the touch ends where it last was.
    fingerEvents_.push_back({finger, TouchPhase::Ended, Vec2(0)});
}

void Input::PressKey(Key key) {
    keyEvents_.push_back({key, true});
    // These keys' enum values are their control characters, so they go into the text in order with
    // what Type() adds.
    if (key == Key::Backspace || key == Key::Tab || key == Key::Enter) {
        nextTyped_ += static_cast<char>(key);
    }
}

void Input::ReleaseKey(Key key) {
    keyEvents_.push_back({key, false});
}

void Input::BeginFrame() {
    now_ += kTick;
    typed_ = std::exchange(nextTyped_, {});
    TakeFingerEvents();
    // Listeners may feed new events meanwhile: those only join the queues and leave touches_ as it
    // is while it is walked.
    for (const Touch& touch : touches_) RaiseGestures(touch);
    TakeKeyEvents();
}

void Input::TakeFingerEvents() {
    // An ended touch stays listed for the frame it ended in and goes at the start of the next.
    std::erase_if(touches_, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Held;
        touch.delta = Vec2(0);
    }
    // Once one event of a finger waits, its later ones wait too, which keeps their order; other
    // fingers carry on. Down, up, down queued together give Began in the first frame, Ended in the
    // second and Began again in the third.
    std::set<int> waiting;
    for (const FingerEvent& event : std::exchange(fingerEvents_, {})) {
        if (!waiting.contains(event.finger) && Apply(event)) continue;
        waiting.insert(event.finger);
        fingerEvents_.push_back(event);
    }
}

// False when the event has to wait a frame: a touch is seen to begin and to end, however short.
bool Input::Apply(const FingerEvent& event) {
    const auto touch = std::ranges::find(touches_, event.finger, &Touch::finger);
    const bool down = touch != touches_.end();
    if (down && (touch->phase == TouchPhase::Began || touch->phase == TouchPhase::Ended)) {
        return false;
    }
    if (event.finger == kMouseFinger && event.phase != TouchPhase::Ended) pointer_ = event.position;

    if (!down) {
        if (event.phase == TouchPhase::Began) {
            touches_.push_back({.finger = event.finger, .position = event.position});
        }
    } else if (event.phase == TouchPhase::Ended) {
        touch->phase = TouchPhase::Ended;
    } else if (event.position != touch->position) {
        // Moves within a frame add up to a single drag: from x 100 to 110 to 125 gives a delta of
        // 25.
        touch->delta += event.position - touch->position;
        touch->position = event.position;
        touch->phase = TouchPhase::Moved;
    }
    return true;
}

void Input::RaiseGestures(const Touch& touch) {
    if (touch.phase == TouchPhase::Began) {
        strokes_[touch.finger] = {touch.position, now_};
        FingerDown.Raise(touch.finger, touch.position);
    }
    // Comes before the check for the end, because a finger can move and lift in the same frame;
    // the drag is then heard before FingerUp.
    if (touch.delta != Vec2(0)) FingerDrag.Raise(touch.finger, touch.position, touch.delta);
    if (touch.phase != TouchPhase::Ended) return;

    // The entry exists because Apply() never lets a touch begin and end in one frame, so an
    // earlier call has stored it.
    const Stroke stroke = strokes_.extract(touch.finger).mapped();
    const double held = now_ - stroke.began;
    FingerUp.Raise(touch.finger, touch.position, held);
    if (const auto direction = SwipeDirection(touch.position - stroke.start, held, device_.dpi)) {
        FingerSwipe.Raise(touch.finger, *direction);
    }
}

void Input::TakeKeyEvents() {
    pressed_.clear();
    released_.clear();
    for (const KeyEvent& event : std::exchange(keyEvents_, {})) {
        // Repeats of a key already held change nothing and are skipped here, though PressKey() has
        // still added their text. A key pressed and released within one frame lands in both sets.
        const bool changed = event.down ? held_.insert(event.key).second : held_.erase(event.key);
        if (!changed) continue;
        (event.down ? pressed_ : released_).insert(event.key);
        StandInForFinger(event);
    }
}

void Input::StandInForFinger(const KeyEvent& event) {
    const Vec2 screen = device_.screenSize;
    const Vec2 edge = screen * kKeyFingerPlace;
    // Releases are handled before the typing check, so a hold that began before a text input took
    // the keyboard still ends.
    if (!event.down) {
        if (event.key != Key::Space) return;
        const auto stroke = strokes_.extract(kKeyFinger);
        // Empty when the space bar went down during typing, as no stroke was started then.
        if (stroke) FingerUp.Raise(kKeyFinger, edge, now_ - stroke.mapped().began);
        return;
    }
    if (typing_) return;
    if (event.key == Key::Space) {
        strokes_[kKeyFinger] = {edge, now_};
        FingerDown.Raise(kKeyFinger, edge);
    } else if (event.key == Key::Left || event.key == Key::Right) {
        const bool left = event.key == Key::Left;
        const Vec2 step{screen.x * (left ? -kKeySwipeShare : kKeySwipeShare), 0};
        // Acts as if a finger had slid from the centre: at a width of 1280 the left key drags by
        // -128 and ends at 512. No FingerDown or FingerUp goes with it.
        FingerDrag.Raise(kKeyFinger, screen / 2.f + step, step);
        FingerSwipe.Raise(kKeyFinger, left ? Direction::Left : Direction::Right);
    }
}

}  // namespace vandrell
