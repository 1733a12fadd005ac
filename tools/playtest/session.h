#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets.h"

namespace vandrell {
class Window;
}

namespace vandrell::playtest {

class Autopilot;

/// What was asked cannot be done. The session can go on.
struct Refusal : std::runtime_error {
    using runtime_error::runtime_error;
};

/// A named message as it was sent. Objects are given by id, since they may be gone by now.
struct SentMessage {
    double time;  ///< Game seconds since its scene loaded.
    std::string name;
    Argument argument;
    int to;
};

/// A running game, and the hands and eyes of someone who plays it.
class Session {
public:
    /// Takes a world in which no scene is open yet.
    explicit Session(std::unique_ptr<World> world);
    /// Quits as closing the window does.
    ~Session();

    World& TheWorld() const { return *world_; }
    /// Holds frames to 60 a second.
    void SetRealTime(bool realTime) { realTime_ = realTime; }

    void Step(int frames = 1);
    /// Finger down, a frame, finger up, a frame.
    void Tap(Vec2 pixel, int finger = 0);
    /// Taps the first button that shows and is bound to that operation.
    void Click(std::string_view handler);
    bool CanClick(std::string_view handler) const;
    /// Types into the input that was tapped last, and runs a frame.
    void Type(const std::string& text);
    /// Key down, that many frames, key up, a frame.
    void HoldKey(Key key, int frames);

    /// One for as long as a level is open, so that it can be asked to play in short spells.
    Autopilot& TheAutopilot();
    /// Opened on first use, at the world's screen size.
    Window& TheWindow();
    /// The messages and the log lines since the last call.
    std::deque<SentMessage> TakeMessages();
    std::vector<log::Line> TakeLog() { return recorder_.Take(); }

private:
    void Note(const Object& to, std::string_view name, const Argument& argument);
    void KeepTime();

    log::Recorder recorder_;
    std::deque<SentMessage> messages_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Autopilot> autopilot_;
    Subscription listening_;
    Ref<TextInput> lastTapped_;
    bool realTime_ = false;
    std::chrono::steady_clock::time_point frameDue_;
};

}  // namespace vandrell::playtest
