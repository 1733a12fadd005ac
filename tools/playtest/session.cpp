/*
 * Drives a game world frame by frame as a player would, and gathers the messages it sends. Input
 * calls change the input state and then run frames through Step, which also paces them and
 * remembers the focused text input for Type. The constructor hooks into the world, so Note hears
 * messages as they are sent and the world can ask for a capture. The window and the autopilot are
 * made on demand and replaced when they no longer fit.
 */
#include "playtest/session.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "platform/outside/device.h"
#include "platform/outside/sharing.h"
#include "platform/ui/ui.h"
#include "platform/window/window.h"
#include "playtest/autopilot.h"

namespace vandrell::playtest {
namespace {

// Nobody reads them during a long run, so the oldest go.
constexpr std::size_t kMostMessages = 200'000;

// An object becomes its id and a component the id of its owner, while an empty reference becomes a
// default Argument. Other values pass unchanged.
Argument WithIds(const Argument& argument) {
    if (const auto* object = std::get_if<Ref<Object>>(&argument)) {
        return *object ? Argument((*object)->Id()) : Argument();
    }
    if (const auto* component = std::get_if<Ref<Component>>(&argument)) {
        return *component ? Argument((*component)->Owner().Id()) : Argument();
    }
    return argument;
}

}  // namespace

Session::Session(std::unique_ptr<World> world) : world_(std::move(world)) {
    listening_ = world_->MessageSent.Subscribe(
        [this](Object& to, std::string_view name, const Argument& with) { Note(to, name, with); });
    world_->Use<ScreenCapture>().drawFrame = [this] {
        // TheWindow may make or replace window_, so it has to run before window_ is used.
        TheWindow().Draw(*world_);
        return window_->Capture();
    };
}

Session::~Session() {
    // The members are still alive here, so Note can take messages sent while quitting.
    world_->Quit();
}

void Session::Note(const Object& to, std::string_view name, const Argument& argument) {
    if (messages_.size() == kMostMessages) messages_.pop_front();
    messages_.push_back({world_->SecondsInScene(), std::string(name), WithIds(argument), to.Id()});
}

std::deque<SentMessage> Session::TakeMessages() {
    return std::exchange(messages_, {});
}

void Session::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (realTime_) KeepTime();
        world_->RunFrame();
        // Kept when focus goes away, so that Type can focus the same input again.
        if (TextInput* input = world_->Use<Ui>().Focused()) lastTapped_ = input;
    }
}

// Time spent waiting for a command is not made up for.
void Session::KeepTime() {
    using namespace std::chrono;
    const auto tick = duration_cast<steady_clock::duration>(duration<double>(kTick));
    // With a tick of 16 ms, a last frame due at 100 and a clock at 1000, this gives max(116, 952)
    // = 952. That frame runs at once, and only about three ticks are caught up.
    frameDue_ = std::max(frameDue_ + tick, steady_clock::now() - 3 * tick);
    std::this_thread::sleep_until(frameDue_);
}

void Session::Tap(Vec2 pixel, int finger) {
    world_->Use<Input>().PressFinger(finger, pixel);
    Step();
    world_->Use<Input>().LiftFinger(finger);
    Step();
}

void Session::Click(std::string_view handler) {
    const Ui& ui = world_->Use<Ui>();
    const Button* button = ui.FindButton(handler);
    if (!button) throw Refusal(fmt::format("no button that shows is bound to \"{}\"", handler));
    // Found before a frame runs, so a refusal leaves the game where it was.
    const std::optional<Vec2> pixel = ui.PointToClick(*button);
    if (!pixel) throw Refusal(fmt::format("the \"{}\" button is covered or off screen", handler));
    Tap(*pixel);
}

bool Session::CanClick(std::string_view handler) const {
    const Ui& ui = world_->Use<Ui>();
    const Button* button = ui.FindButton(handler);
    return button && ui.PointToClick(*button);
}

void Session::Type(const std::string& text) {
    if (!lastTapped_ || !lastTapped_->IsLive()) throw Refusal("tap a text input first");
    world_->Use<Ui>().Focus(*lastTapped_);
    world_->Use<Input>().Type(text);
    Step();
}

void Session::HoldKey(Key key, int frames) {
    world_->Use<Input>().PressKey(key);
    Step(frames);
    world_->Use<Input>().ReleaseKey(key);
    Step();
}

Autopilot& Session::TheAutopilot() {
    // Replacing destroys the old autopilot, so a reference from an earlier call must not be kept.
    if (!autopilot_ || !autopilot_->IsAboard()) autopilot_ = std::make_unique<Autopilot>(*this);
    return *autopilot_;
}

Window& Session::TheWindow() {
    // An offscreen surface cannot change its size, so another takes its place.
    const IVec2 size = world_->Use<Device>().screenSize;
    if (window_ && window_->Size() != size) window_.reset();
    if (!window_) window_ = std::make_unique<Window>("playtest", size, WindowMode::Offscreen);
    return *window_;
}

}  // namespace vandrell::playtest
