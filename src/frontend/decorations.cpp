/*
 * Animates and adjusts front-end objects, mostly by small per-frame state machines that keep their
 * progress in member flags and counters. Messages can restart the bob's pause and the pop, while
 * swipes come in through an input subscription and go out as direction messages. Movement is
 * scaled by the frame time, so its speed does not depend on the frame rate.
 */
#include "frontend/decorations.h"

#include <fmt/core.h>

#include <optional>

#include "core/messages.h"
#include "platform/outside/device.h"

namespace vandrell {

const Operations& MenuCarControl::Answers() const {
    static const Operations table{On("NewPosition", &MenuCarControl::NewPosition)};
    return table;
}

void MenuCarControl::OnCreate() {
    constexpr double kSink = 1.1;
    originalpos = Owner().Position().y - kSink;
    Start(NewPosition());
}

// Holds OnFrame still for 1.5 seconds, at creation and again whenever the message arrives.
Sequence MenuCarControl::NewPosition() {
    havestartpos = false;
    co_await Wait{1.5};
    havestartpos = true;
}

void MenuCarControl::OnFrame() {
    constexpr double kBob = 0.1;
    constexpr double kSpeed = 0.25;  // Units a second.
    if (!havestartpos) return;
    const double y = Owner().Position().y;
    const Vec3 step = Owner().Up() * kSpeed * DeltaTime();
    // Sinks until y reaches originalpos - 0.1, then rises until originalpos + 0.1 sets forward
    // again. The first descent starts 1.1 above the middle, so it covers 1.2 units.
    if (forward && y > originalpos - kBob) return Owner().Move(-step);
    forward = y >= originalpos + kBob;
    if (!forward) Owner().Move(step);
}

void MenuLoadingJeep::OnFrame() {
    if (Now() <= nextFire) return;
    nextFire = Now() + fireRate;
    mytexture->texture = frames[n];
    n = (n + 1) % frames.size();
}

void ButtonsMoveInShake::OnFrame() {
    constexpr double kOvershoot = 0.72, kUndershoot = 0.69, kSettle = 0.71, kRest = 0.70;
    const double y = Owner().Position().y;
    const Vec3 step = Owner().Up() * DeltaTime();
    // From below, it climbs past 0.72, falls to 0.69, climbs again to 0.71 and is then pinned at
    // 0.70. The two flags record which leg is under way, as the same height occurs on several
    // legs. An object that starts at 0.72 or higher skips the bounce and is pinned at once.
    if (y < kOvershoot && upward && !stopnow) {
        downward = true;
        Owner().Move(step);
    } else if (y > kUndershoot && downward && !stopnow) {
        upward = false;
        Owner().Move(-step);
    } else if (y >= kSettle || upward || stopnow) {
        stopnow = true;
        Owner().SetY(kRest);
    } else {
        downward = false;
        Owner().Move(step);
    }
}

void MenuBackControl::OnCreate() {
    const int width = Use<Device>().screenSize.x;
    Vec3& scale = Owner().local.scale;
    // A width of 1920 sets both x and z, 1050 or 2560 sets z alone, and 1000 or less leaves the
    // scale as it was.
    if (width > 1100 && width <= 2000) {
        scale = {5.5, scale.y, 2.9};
    } else if (width > 1000) {
        scale.z = 3;
    }
}

void OneFingerGestureSampleMenu::OnEnable() {
    // The callback captures this, so the subscription is held in swipes_ and dropped in OnDisable.
    swipes_ = Use<Input>().FingerSwipe.Subscribe(
        [this](int finger, Direction direction) { Relay(finger, direction); });
}

void OneFingerGestureSampleMenu::Relay(int finger, Direction direction) {
    struct Way {
        std::string_view name;
        std::optional<Message<>> message;
    };
    // Rows are indexed by the numeric value of Direction, so their order must match that enum.
    // Diagonal is reported in Status but sends nothing.
    constexpr std::array<Way, 5> kWays{{
        {"Left", msg::GoLeft},
        {"Right", msg::GoRight},
        {"Up", msg::GoUp},
        {"Down", msg::GoDown},
        {"Diagonal", std::nullopt},
    }};
    const Way& way = kWays.at(static_cast<int>(direction));
    if (Status) Status->text = fmt::format("Swiped {} with finger {}", way.name, finger);
    if (way.message) Send(Menu, *way.message);
}

const Operations& PopOnClick::Answers() const {
    static const Operations table{On(msg::OnClick, [](PopOnClick& self) { self.left_ = 1; })};
    return table;
}

void PopOnClick::OnFrame() {
    constexpr double kSeconds = 0.25;
    constexpr double kSwell = 0.15;
    if (left_ <= 0) return;
    // Clamping at 0 makes the last frame compute sin(0), which leaves the scale at exactly 1
    // before the early return takes over.
    left_ = std::max(left_ - DeltaTime() / kSeconds, 0.0);
    Owner().local.scale = Vec3(1 + kSwell * std::sin(left_ * kPi));
}

void FitToParent::OnFrame() {
    const Rect room = Ref(Ref(Owner().Parent())->Get<Widget>())->ScreenRect();
    const Rect own = Ref(Owner().Get<Widget>())->ScreenRect();
    // The smaller ratio keeps the whole widget inside: 100 by 50 in a room of 300 by 100 gives
    // min(3, 2) = 2, so it becomes 200 by 100.
    const double factor = std::min(room.width / own.width, room.height / own.height);
    // Rounding must not nudge the scale: each new size is drawn afresh.
    if (factor > 0 && std::abs(factor - 1) > 0.01) Owner().local.scale *= factor;
}

}  // namespace vandrell
